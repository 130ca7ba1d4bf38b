import QtQuick 2.15
import com.zt.controls 1.0

// Second page of the first-use set-up, at the factory's first start: supply voltage and hydraulic circuit.
Item {
    id: stepFactory

    signal next
    signal previous

    readonly property QtObject layout: window.appLayout
    readonly property real fontFactor: layout ? layout.firstUseFontFactor : 1
    readonly property QtObject initModule: guiManager.initLoadingModule.initModule
    property bool voltageVisible: false
    property bool circuitVisible: false

    // Skips the selections that offer no choice; with neither left the page confirms itself.
    function prepare() {
        var voltages = machine.voltageModel
        voltageVisible = guiSettings.hasVoltageSupplySelection && voltages.length >= 2
        if (!voltageVisible) {
            logger.qmlEventLogParameter("Voltage selection not possible or just one choice is present, skip it")
            if (guiSettings.hasVoltageSupplySelection && voltages.length > 0)
                initModule.supplyVoltage = voltages[0].value
        }
        var circuits = machine.hydraulicCircuitModel
        circuitVisible = guiSettings.hasHydraulicCircuitSelection && circuits.length >= 2
        if (!circuitVisible) {
            logger.qmlEventLogParameter("Hydraulic circuit selection not possible or just one choice is present, skip it")
            if (guiSettings.hasHydraulicCircuitSelection && circuits.length > 0)
                initModule.hydraulicCircuit = circuits[0].value
        }
        if (!voltageVisible && !circuitVisible) {
            logger.qmlEventLogParameter("skip configuration pages, both voltage and Hydraulic was skipped")
            // After the page change that showed this page.
            Qt.callLater(stepFactory.next)
        }
    }

    // Target of the global confirmation.
    function confirmed() {
        next()
    }

    function finish() {
        globalConfirmDialog.title = qsTr("Confirm Setup") + tr.bind
        globalConfirmDialog.text = qsTr("Caution, you are going to initialize the machine. The operation can't be change later. Do you want to confirm")
                + tr.bind + " ?"
        globalConfirmDialog.target = stepFactory
        globalConfirmDialog.show()
    }

    Column {
        anchors.centerIn: parent
        width: stepFactory.layout ? stepFactory.layout.firstUseGroupLayoutWidth : 700
        spacing: stepFactory.layout ? stepFactory.layout.firstUseSpacing : 25

        Column {
            objectName: "voltageSelection"
            visible: stepFactory.voltageVisible
            width: parent.width
            spacing: stepFactory.layout ? stepFactory.layout.firstUseListViewSpacing : 10

            Text {
                color: "white"
                font.pixelSize: 30 * stepFactory.fontFactor
                text: qsTr("Power supply") + tr.bind
            }

            Repeater {
                model: stepFactory.voltageVisible ? machine.voltageModel : []

                FirstUseSetupRadio {
                    objectName: "voltage_" + modelData.value
                    fontFactor: stepFactory.fontFactor
                    text: modelData.text
                    checked: stepFactory.initModule.supplyVoltage === modelData.value
                    onClicked: stepFactory.initModule.supplyVoltage = modelData.value
                }
            }
        }

        Column {
            objectName: "circuitSelection"
            visible: stepFactory.circuitVisible
            width: parent.width
            spacing: stepFactory.layout ? stepFactory.layout.firstUseListViewSpacing : 10

            Text {
                color: "white"
                font.pixelSize: 30 * stepFactory.fontFactor
                text: qsTr("Hydraulic circuit") + tr.bind
            }

            Repeater {
                model: stepFactory.circuitVisible ? machine.hydraulicCircuitModel : []

                FirstUseSetupRadio {
                    objectName: "circuit_" + modelData.value
                    fontFactor: stepFactory.fontFactor
                    text: modelData.name
                    checked: stepFactory.initModule.hydraulicCircuit === modelData.value
                    onClicked: stepFactory.initModule.hydraulicCircuit = modelData.value
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: 20

            ZTButton {
                objectName: "firstUsePreviousButton"
                text: qsTr("Previous") + tr.bind
                onClicked: stepFactory.previous()
            }

            ZTButton {
                objectName: "firstUseFinishButton"
                text: qsTr("Finish") + tr.bind
                onClicked: stepFactory.finish()
            }
        }
    }
}
