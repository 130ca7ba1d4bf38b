import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The valve that feeds the hot-water kit: the layout helper offers the free valves and the one of the hot-water
// pump; a change is stored at once and the system reboots to apply it.
ConfigurationView {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject helper: editor ? editor.physicalLayoutHelper : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    // The layout the helper edits and stores the kit of, which a removal changes at once.
    readonly property var layoutMachine: editor ? editor.physicalMachine : null

    objectName: "hotWaterKitView"
    action: MenuItem.ActionHotWaterKitView
    //: title for menu
    title: qsTr("Kit Hot water") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/icon_layout_header.png"
    hidden: !(settings !== null && settings.isHotWaterKitSupported === true)

    content: TechnicalPageContent {
        id: page

        // The outputs of the valve holding the hot-water pump and of the chosen one; -1 for none.
        property int currentOutput: -1
        property int chosenOutput: -1
        // What the shared confirmation asks: the removal of the kit or the reboot.
        property string question: ""
        // The helper's offer, read again on possibleHotWaterValvesChanged.
        property var valves: []

        function readValves() {
            valves = root.helper ? root.helper.possibleHotWaterValves : []
        }

        function init() {
            readValves()
            var current = -1
            for (var i = 0; i < valves.length; ++i) {
                if (valves[i].isHotWaterPump)
                    current = valves[i].output
            }
            currentOutput = current
            chosenOutput = current
        }

        function failed() {
            guiManager.displayToast(qsTr("Failed to setup new pump!!!") + tr.bind)
        }

        function askReboot() {
            question = "reboot"
            globalConfirmDialog.title = qsTr("Need to reboot") + tr.bind
            globalConfirmDialog.text = qsTr("System will reboot now to apply made changes.") + tr.bind
            globalConfirmDialog.showCancelButton = false
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        function askRemoval() {
            question = "remove"
            //: Restore to water kit factory condition confirm dialog title
            globalConfirmDialog.title = qsTr("Restore hot water kit factory condition ") + tr.bind
            //: Restore to Water kit factory condition confirm dialog text
            globalConfirmDialog.text = qsTr("Do you want to restore factory hot water kit condition ?") + tr.bind
            //: Restore to Water kit factory condition confirm dialog confirm button
            globalConfirmDialog.confirmLabel = qsTr("Restore") + tr.bind
            //: Restore to Water kit factory condition confirm dialog cancel button
            globalConfirmDialog.rejectLabel = qsTr("Cancel") + tr.bind
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        function removeKit() {
            if (!root.helper || !root.helper.removeHotWaterKitPump()) {
                failed()
                return
            }
            currentOutput = -1
            chosenOutput = -1
            // The confirmation closes after this answer: the next question comes on the next turn.
            Qt.callLater(askReboot)
        }

        // The shared confirmation's answer.
        function confirmed() {
            var asked = question
            question = ""
            if (asked === "remove")
                removeKit()
            else if (asked === "reboot")
                machine.rebootManager.rebootSystem()
        }

        modified: chosenOutput !== currentOutput

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: {
            chosenOutput = currentOutput
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }
        onSave: {
            if (chosenOutput < 0 || chosenOutput === currentOutput)
                return
            if (!root.helper || !root.helper.addHotWaterKitPump(chosenOutput)) {
                chosenOutput = currentOutput
                failed()
                return
            }
            currentOutput = chosenOutput
            askReboot()
        }

        Connections {
            target: root.helper

            function onPossibleHotWaterValvesChanged() { page.readValves() }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Text {
                objectName: "hotWaterValveText"
                width: parent.width
                text: qsTr("Select valve to be used for hot water pump (green color indicates currently used valve): ")
                      + tr.bind
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                wrapMode: Text.Wrap
            }

            Flow {
                objectName: "hotWaterValves"
                width: parent.width
                spacing: 20

                Repeater {
                    model: page.valves

                    TechnicalButton {
                        objectName: "hotWaterValve" + modelData.name
                        width: 160
                        text: modelData.name
                        checked: page.chosenOutput === modelData.output
                        checkedColor: "#00b050"
                        onClicked: page.chosenOutput = modelData.output
                    }
                }
            }

            TechnicalButton {
                objectName: "deleteHotWaterKit"
                // As wide as its text, which the technician style's font makes wider than the usual 400.
                width: Math.min(parent.width, Math.max(400, implicitWidth))
                text: qsTr("Delete Hot Water Kit") + tr.bind
                enabled: root.layoutMachine !== null && root.layoutMachine.hasHotWaterPump
                onClicked: page.askRemoval()
            }
        }
    }
}
