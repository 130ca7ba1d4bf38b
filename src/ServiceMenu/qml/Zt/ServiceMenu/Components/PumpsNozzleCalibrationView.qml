import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The calibration of each water pump at its low and high speed, after a control dispensing, and the nozzle each
// pump dispenses through; the editor keeps which pumps were calibrated and which are still to be.
TechnicalPageContent {
    id: component

    property Pump pumpSel: null
    // The run asked is the control dispensing; otherwise a calibration at the high (isCalibrationMax) or low speed.
    property bool checkPump: true
    property bool isCalibrationMax: false
    property bool isCalibrating: false
    // Raised after each change of a pump, so that the tiles read the editor again.
    property int refresh: 0
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject physicalMachine: editor ? editor.physicalMachine : null
    readonly property QtObject dialog: typeof globalConfirmDialog !== "undefined" ? globalConfirmDialog : null
    readonly property alias pumpDialog: pumpDialog
    readonly property alias valueDialog: valueDialog
    readonly property var shownPumps: {
        var pumps = []
        if (!editor)
            return pumps
        var list = editor.pumpsSortedByMixer
        for (var i = 0; i < list.length; ++i) {
            var pump = list[i]
            if (!pump.isColdPump && pump.output !== InputsOutputs.NoInput
                && pump.logicalId !== InputsOutputs.EspressoPump)
                pumps.push(pump)
        }
        return pumps
    }

    function simulatedBoard() {
        return typeof isSimulateActuatorBoard !== "undefined" && isSimulateActuatorBoard
    }

    function showFailure() {
        if (typeof failedDialog !== "undefined" && failedDialog)
            failedDialog.delayedShow()
    }

    function calibrated(pump, speed) {
        return refresh >= 0 && editor !== null && editor.pumpCalibratedAtSpeed(pump, speed)
    }

    function pumpName(pump) {
        return pump ? qsTr(pump.name) + tr.bind : ""
    }

    function tileTapped(pump) {
        if (!dialog)
            return
        pumpSel = pump
        checkPump = true
        dialog.title = qsTr("Pump Check confirmation") + tr.bind
        dialog.text = simulatedBoard()
            ? qsTr("Request not allowed on desktop") + tr.bind
            : qsTr("Before the calibration is necessary to perform a control dispensing.\n Press Start to begin")
              + tr.bind
        dialog.confirmLabel = qsTr("Start") + tr.bind
        dialog.closeOnConfirm = simulatedBoard()
        dialog.target = component
        dialog.show()
    }

    function speedTapped(high) {
        if (!dialog)
            return
        if (os === CoreEnvironment.Windows && !isDebugMode) {
            guiManager.displayToast(qsTr("Not allowed on this operating system") + tr.bind)
            return
        }
        checkPump = false
        isCalibrationMax = high
        dialog.title = qsTr("Pump Calibration") + tr.bind
        dialog.text = qsTr("Do you want to start with calibration") + " ?" + tr.bind
        dialog.closeOnConfirm = false
        dialog.target = component
        dialog.show()
    }

    function confirmed() {
        if (simulatedBoard())
            return
        if (!checkPump)
            editor.addPumpCalibrationToDo(pumpSel)
        pumpDialog.close()
        if (checkPump) {
            dialog.title = qsTr("Performing check pump...") + tr.bind
            dialog.text = qsTr("Performing check pump") + tr.bind
        } else {
            dialog.title = qsTr("Performing calibration...") + tr.bind
            dialog.text = qsTr("performing calibration...") + tr.bind
        }
        dialog.showConfirmButton = false
        dialog.showCancelButton = false
        startTimer.restart()
    }

    function startRun() {
        var manager = machine.erogationManager
        var started = false
        if (checkPump)
            started = manager.checkPumpForTamber(pumpSel)
        else if (isCalibrationMax)
            started = manager.highPumpCalibrationForTamber(pumpSel)
        else
            started = manager.lowPumpCalibrationForTamber(pumpSel)
        if (!started) {
            showFailure()
            dialog.close()
            return
        }
        dialog.text = qsTr("Erogating") + tr.bind
        isCalibrating = true
    }

    function runEnded() {
        isCalibrating = false
        if (checkPump) {
            dialog.text = qsTr("End") + tr.bind
            dialog.close()
            pumpDialog.show()
            return
        }
        dialog.close()
        valueDialog.initValue = isCalibrationMax ? ErogationManager.EvCalMax * pumpSel.calibrationMax / 1000
                                                 : ErogationManager.EvCalMin * pumpSel.calibrationMin / 1000
        valueDialog.show()
    }

    function doseMeasured(dose) {
        valueDialog.close()
        var speed = Math.round(dose * 1000 / (isCalibrationMax ? ErogationManager.EvCalMax : ErogationManager.EvCalMin))
        if ((isCalibrationMax && speed === pumpSel.calibrationMin)
            || (!isCalibrationMax && speed === pumpSel.calibrationMax)) {
            dialog.title = qsTr("Warning, calibration speed min. and max must have different values!") + tr.bind
            dialog.text = qsTr("Calibration speed old value restored") + tr.bind
            dialog.showConfirmButton = false
            dialog.target = null
            dialog.show()
            return
        }
        if (isCalibrationMax)
            pumpSel.calibrationMax = speed
        else
            pumpSel.calibrationMin = speed
        modified = true
        editor.addPumpCalibratedAtSpeed(pumpSel, isCalibrationMax ? Pump.HighCalibrationSpeed : Pump.LowCalibrationSpeed)
        ++refresh
    }

    onPageShown: ++refresh
    onVisibleChanged: {
        if (visible)
            return
        startTimer.stop()
        endTimer.stop()
        pumpDialog.close()
        valueDialog.close()
    }

    Connections {
        target: machine

        function onIsErogatingChanged() {
            if (!machine.isErogating && component.isCalibrating)
                endTimer.restart()
        }
    }

    Column {
        width: parent.width
        spacing: 10

        TechnicalLabelTextRow {
            objectName: "pumpsHeading"
            width: parent.width
            label: qsTr("Pump Calibration:") + tr.bind
            text: qsTr("Select pump for calibration") + tr.bind
        }

        Flow {
            width: parent.width
            spacing: 10

            Repeater {
                model: component.shownPumps

                Rectangle {
                    objectName: "pumpTile" + modelData.logicalId
                    width: 260
                    height: tileColumn.implicitHeight + 20
                    radius: 6
                    border.color: "#606060"

                    Column {
                        id: tileColumn

                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 5

                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            source: "qrc:/Zt/ServiceMenu/iconMixer.png"
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: 20
                            text: component.pumpName(modelData)
                        }
                        TechnicalCheckBoxRow {
                            objectName: "lowCalibrated"
                            width: parent.width
                            enabled: false
                            label: qsTr("Low") + tr.bind
                            checked: component.calibrated(modelData, Pump.LowCalibrationSpeed)
                        }
                        TechnicalCheckBoxRow {
                            objectName: "highCalibrated"
                            width: parent.width
                            enabled: false
                            label: qsTr("High") + tr.bind
                            checked: component.calibrated(modelData, Pump.HighCalibrationSpeed)
                        }
                    }

                    MouseArea {
                        objectName: "pumpTileArea"
                        anchors.fill: parent
                        onClicked: component.tileTapped(modelData)
                    }
                }
            }
        }

        TechnicalLabelTextRow {
            objectName: "nozzleHeading"
            width: parent.width
            label: qsTr("Nozzle") + tr.bind
            text: qsTr("Set Nozzle type") + tr.bind
        }

        Repeater {
            model: component.shownPumps

            TechnicalComboBoxWithDialogRow {
                objectName: "nozzle" + modelData.logicalId
                width: parent.width
                enabled: modelData.logicalId !== InputsOutputs.TeaBrewerPump
                label: component.pumpName(modelData)
                description: qsTr("Set Nozzle type for this pump") + tr.bind
                dialogTitle: qsTr("Set Nozzle type") + tr.bind
                model: component.physicalMachine ? component.physicalMachine.nozzleTypeModel : []
                initialValue: component.physicalMachine
                    ? component.physicalMachine.nozzleTypeModelToString(modelData.nozzle) : ""
                onSelectionChangedByUser: {
                    component.modified = true
                    modelData.nozzle = index
                    component.editor.addPumpCalibrationToDo(modelData)
                }
            }
        }
    }

    Timer {
        id: startTimer

        interval: 3000
        onTriggered: component.startRun()
    }

    Timer {
        id: endTimer

        interval: 3000
        onTriggered: component.runEnded()
    }

    ZTDialogBase {
        id: pumpDialog

        objectName: "pumpCalibrationDialog"
        parent: component.Window.window ? component.Window.window.contentItem : component
        title: component.pumpName(component.pumpSel)

        Column {
            anchors.fill: parent
            spacing: 15

            Text {
                objectName: "pumpDialogHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 26
                text: qsTr("Pump's calibration") + tr.bind
            }
            TechnicalButton {
                objectName: "lowSpeedButton"
                width: parent.width
                text: qsTr("Low Speed") + ": " + (component.pumpSel ? component.pumpSel.calibrationMin / 10 : 0)
                    + " [ml/s]" + tr.bind
                onClicked: component.speedTapped(false)
            }
            TechnicalButton {
                objectName: "highSpeedButton"
                width: parent.width
                text: qsTr("High Speed") + ": " + (component.pumpSel ? component.pumpSel.calibrationMax / 10 : 0)
                    + " [ml/s]" + tr.bind
                onClicked: component.speedTapped(true)
            }
            TechnicalButton {
                objectName: "pumpDialogBack"
                width: parent.width
                text: qsTr("Back") + tr.bind
                onClicked: pumpDialog.close()
            }
        }
    }

    ZTValueDialog {
        id: valueDialog

        objectName: "pumpCalibrationValueDialog"
        parent: component.Window.window ? component.Window.window.contentItem : component
        title: qsTr("Erogation finished") + tr.bind
        text: qsTr("Set the erogated dose (in ml)") + tr.bind
        min: 0
        max: 600
        decimals: 0
        onConfirmed: component.doseMeasured(value)
    }
}
