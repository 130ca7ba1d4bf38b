import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The calibration of the instant boiler's hot-water pump at its low and high speed: the water dispensed through
// the hot-water nozzle is measured by the technician, whose figure the dispensing manager stores.
TechnicalPageContent {
    id: component

    // The speeds in tenths of cc/s.
    property int lowDose: 1
    property int highDose: 2
    property bool isHighSpeed: false
    property bool calibrationStarted: false
    readonly property QtObject dialog: typeof globalConfirmDialog !== "undefined" ? globalConfirmDialog : null
    readonly property alias valueDialog: valueDialog

    function simulatedBoard() {
        return typeof isSimulateActuatorBoard !== "undefined" && isSimulateActuatorBoard
    }

    function showFailure() {
        if (typeof failedDialog !== "undefined" && failedDialog)
            failedDialog.delayedShow()
    }

    function setIgnoreInactivity(ignore) {
        if (guiManager.serviceMenuModule)
            guiManager.serviceMenuModule.isIgnoreInactivityTimer = ignore
    }

    function askCalibration(highSpeed) {
        if (!dialog)
            return
        isHighSpeed = highSpeed
        dialog.title = qsTr("Calibration's confirmation") + tr.bind
        dialog.text = simulatedBoard() ? qsTr("Request not allowed on desktop") + tr.bind
                                       : qsTr("Do you want to start the calibration process") + " ?" + tr.bind
        dialog.confirmLabel = qsTr("Calibrate") + tr.bind
        dialog.closeOnConfirm = false
        dialog.target = component
        dialog.show()
    }

    function confirmed() {
        if (simulatedBoard())
            return
        if (machine.doorOpened) {
            guiManager.displayToast(qsTr("Please close the door before") + tr.bind)
            return
        }
        dialog.title = qsTr("Performing Calibration...") + tr.bind
        dialog.text = qsTr("Prepare for calibration") + " (" + qsTr("water are going to be dispensed through the hot water nozzle") + "..)" + tr.bind
        dialog.showConfirmButton = false
        dialog.showCancelButton = false
        startTimer.restart()
    }

    function startCalibration() {
        var manager = machine.erogationManager
        var started = isHighSpeed ? manager.highSpeedPumpCalibration() : manager.lowSpeedPumpCalibration()
        if (!started) {
            showFailure()
            dialog.close()
            return
        }
        dialog.text = qsTr("Erogating") + tr.bind
        calibrationStarted = true
        setIgnoreInactivity(true)
    }

    onVisibleChanged: {
        if (!visible)
            startTimer.stop()
    }

    Connections {
        target: machine

        function onIsErogatingChanged() {
            if (machine.isErogating || !component.calibrationStarted || valueDialog.visible)
                return
            if (component.dialog)
                component.dialog.close()
            valueDialog.initValue = component.isHighSpeed ? component.highDose : component.lowDose
            valueDialog.show()
        }
    }

    Column {
        width: parent.width
        spacing: 10

        TechnicalButton {
            objectName: "lowSpeedCalibration"
            width: parent.width
            text: qsTr("Start low speed dose") + ": " + component.lowDose / 10 + " [cc/s]" + tr.bind
            onClicked: component.askCalibration(false)
        }

        TechnicalButton {
            objectName: "highSpeedCalibration"
            width: parent.width
            text: qsTr("Start high speed dose") + ": " + component.highDose / 10 + " [cc/s]" + tr.bind
            onClicked: component.askCalibration(true)
        }
    }

    Timer {
        id: startTimer

        interval: 3000
        onTriggered: component.startCalibration()
    }

    ZTValueDialog {
        id: valueDialog

        objectName: "boilerCalibrationValueDialog"
        parent: component.Window.window ? component.Window.window.contentItem : component
        title: qsTr("Erogation finished") + tr.bind
        text: qsTr("Set the erogated dose (in cc)") + tr.bind
        min: 0
        max: 4000
        onConfirmed: {
            machine.erogationManager.inputNewBoilerInstantCalibration(component.isHighSpeed, value)
            close()
        }
        onClosed: {
            component.calibrationStarted = false
            component.setIgnoreInactivity(false)
        }
    }
}
