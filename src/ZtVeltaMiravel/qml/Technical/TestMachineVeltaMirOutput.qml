import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// Outputs switched on and off by hand; every press sounds the buzzer and shows the board's answer.
VeltaMiravelBaseView {
    id: root

    // How long a result stays shown and how long the buzzer sounds on a press.
    property int resultInterval: 2000
    property int buzzerDuration: 1000

    objectName: "testMachineVeltaMirOutput"
    action: MenuItem.ActionTestMachineAllOutputs
    title: qsTr("Test Output") + tr.bind
    subtitle: qsTr("Switch the outputs on and off") + tr.bind
    needsBoard: true
    saveDiscardVisible: false

    content: TechnicalPageContent {
        id: page

        readonly property alias resultTimer: resultTimer
        property string result: ""
        // The board's test commands (on, off) and output of each entry; -1 for the outputs the processor drives.
        readonly property var outputs: {
            void tr.bind
            var physical = root.physicalMachine
            var list = [
                { key: "dispenseLight", name: qsTr("Dispense light"), on: 67, off: 68, output: -1 },
                { key: "doorLight", name: qsTr("Door light"), on: 63, off: 64, output: -1 },
                { key: "buzzer", name: qsTr("Buzzer"), on: 61, off: 62, output: -1 },
                { key: "mechanicalCounter", name: qsTr("Mechanical counter"), on: 59, off: 60, output: -1 },
                // The UVC lamp lights the dispensing area from the board's dispensing-light output.
                { key: "uvcLight", name: qsTr("UVC light"), on: 57, off: 58, output: 21 }
            ]
            if (physical && (physical.hasBrewer1 || physical.hasEspressoBoiler)) {
                list.push({ key: "grinderRegulation1", name: qsTr("Grinder regulation 1"), on: 65, off: 65,
                            output: 12, offOutput: 13, onText: qsTr("Open"), offText: qsTr("Close") })
                list.push({ key: "grinderRegulation2", name: qsTr("Grinder regulation 2"), on: 65, off: 65,
                            output: 14, offOutput: 15, onText: qsTr("Open"), offText: qsTr("Close") })
                list.push({ key: "espressoBrewer", name: qsTr("Espresso brewer"), on: 73, off: -1, output: -1 })
            }
            return list
        }

        function entry(key) {
            for (var i = 0; i < outputs.length; ++i) {
                if (outputs[i].key === key)
                    return outputs[i]
            }
            return null
        }

        // Switches the output of the entry on or off; the buzzer sounds first.
        function press(key, on) {
            var output = entry(key)
            if (!output || (!on && output.off < 0))
                return false
            machine.emitBuzzerSound(root.buzzerDuration)
            var target = !on && output.offOutput !== undefined ? output.offOutput : output.output
            var answer = machine.erogationManager.testOutput(on ? output.on : output.off, target)
            showResult(answer || output.output === -1)
            return true
        }

        function showResult(success) {
            result = (success ? qsTr("Completed") : qsTr("Failed")) + tr.bind
            resultTimer.restart()
        }

        onPageHidden: resultTimer.stop()

        Timer {
            id: resultTimer

            interval: root.resultInterval
            onTriggered: page.result = ""
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                model: page.outputs

                ZTRowBase {
                    objectName: "output_" + modelData.key
                    width: parent.width
                    label: modelData.name

                    Row {
                        anchors.fill: parent
                        spacing: 10

                        TechnicalButton {
                            objectName: "on"
                            width: (parent.width - 10) / 2
                            height: parent.height
                            text: (modelData.onText !== undefined ? modelData.onText : qsTr("On")) + tr.bind
                            onClicked: page.press(modelData.key, true)
                        }
                        TechnicalButton {
                            objectName: "off"
                            width: (parent.width - 10) / 2
                            height: parent.height
                            visible: modelData.off >= 0
                            text: (modelData.offText !== undefined ? modelData.offText : qsTr("Off")) + tr.bind
                            onClicked: page.press(modelData.key, false)
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "outputTestResult"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            width: 400
            height: 160
            radius: 8
            color: "#F0F0F0"
            border.color: "#737D8C"
            visible: page.result !== ""

            Text {
                anchors.centerIn: parent
                font.pixelSize: 28
                text: page.result
            }
        }
    }
}
