import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The calibration of one canister: its start buttons with the dose each one dispenses, the laboratory speeds of a
// powder canister and Back. The page runs the calibration the buttons ask for.
ZTDialogBase {
    id: root

    property Canister canister: null
    // The run asked or running: the high-speed (or high-dose) one, and whether the machine dispenses it now.
    property bool highSpeedCalibration: false
    property bool isCalibrating: false
    // What the run asked dispenses, in grams: the value first offered once it ended.
    property real dose: 0
    property QtObject physicalMachine: null
    readonly property bool labTest: typeof isLabTestFlagEnabled !== "undefined" && isLabTestFlagEnabled === true
    readonly property bool grinder: canister !== null && canister.isGrinderCanister()
    readonly property bool volumetricGrinder: grinder && physicalMachine !== null && physicalMachine.hasVolumetricDoser
    readonly property bool newGrinderCalibration: volumetricGrinder && physicalMachine.useNewGrinderCalibration
    // A 220 V or dry-sugar canister has one speed only.
    readonly property bool singleSpeed: canister !== null && !grinder
                                        && (canister.is220VCanister() || canister.isDrySugarCanister())
    readonly property bool showSpeeds: labTest && canister !== null && !grinder
    // Seconds of the dispensing the doses are computed over.
    readonly property int dispensingTime: canister !== null && canister.isDrySugarCanister() ? 2 : 5
    readonly property int calibrationMin: canister ? canister.calibrationMin : 0
    readonly property int calibrationMax: canister ? canister.calibrationMax : 0
    readonly property real lowDose: rounded(calibrationMin * dispensingTime / 100)
    readonly property real highDose: rounded(calibrationMax * 5 / 100)
    readonly property real lowSpeed: lowDose !== 0 ? rounded(lowDose / dispensingTime) : rounded(calibrationMin / 100)
    readonly property real highSpeed: highDose !== 0 ? rounded(highDose / dispensingTime)
                                                     : rounded(calibrationMax / 100)
    readonly property alias lowSpeedPicker: lowSpeedPicker
    readonly property alias highSpeedPicker: highSpeedPicker

    signal startRequested(bool high)

    function rounded(value) {
        return Math.round(value * 100) / 100
    }

    // The dose the start button of that speed dispenses.
    function doseFor(high) {
        if (volumetricGrinder)
            return (high ? calibrationMax : calibrationMin) / 100
        if (grinder)
            return calibrationMin / 10
        return high && !singleSpeed ? highDose : lowDose
    }

    // The laboratory speeds typed in, into the canister.
    function copySpeeds() {
        if (!showSpeeds)
            return
        canister.calibrationSpeedMin = Math.round(lowSpeedPicker.value)
        canister.calibrationSpeedMax = Math.round(highSpeedPicker.value)
    }

    // Stores the typed speeds and closes; a refused store puts the canister's speeds back and keeps the dialog open
    // on the typed ones.
    function back() {
        if (showSpeeds && typeof configurationManager !== "undefined" && configurationManager.hasConfiguration) {
            var previous = [canister.calibrationSpeedMin, canister.calibrationSpeedMax]
            copySpeeds()
            if (!configurationManager.configuration.saveCanisters()) {
                canister.calibrationSpeedMin = previous[0]
                canister.calibrationSpeedMax = previous[1]
                if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                    serviceMenuModule.displaySaveToast(false)
                return
            }
        } else if (showSpeeds) {
            copySpeeds()
        }
        close()
    }

    //: $User:Canisters
    title: canister ? qsTr(canister.name) + tr.bind : ""
    width: 700
    height: buttonsColumn.implicitHeight + titleBarHeight + 2 * margins + 10
    onOpened: {
        lowSpeedPicker.reset()
        highSpeedPicker.reset()
    }

    Column {
        id: buttonsColumn

        width: parent.width
        spacing: 15

        Text {
            objectName: "calibrationHeading"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 26
            text: root.grinder ? qsTr("Grinder's calibration") + tr.bind : qsTr("Canister's calibration") + tr.bind
        }

        TechnicalButton {
            objectName: "lowCalibrationButton"
            width: parent.width
            height: 70
            text: {
                if (root.newGrinderCalibration)
                    return qsTr("Start low calibration grinder") + " [" + root.calibrationMin / 100 + " gr]" + tr.bind
                if (root.volumetricGrinder)
                    return qsTr("Release Dose") + " [" + root.calibrationMin / 100 + " gr]" + tr.bind
                if (root.grinder)
                    return qsTr("Start Grinder's calibration") + " [" + root.calibrationMin / 10 + " gr]" + tr.bind
                if (root.singleSpeed)
                    return qsTr("Start canister calibration ") + ": " + root.lowSpeed + " [gr/s]" + tr.bind
                return qsTr("Start low speed dose") + ": " + root.lowSpeed + " [gr/s]" + tr.bind
            }
            onClicked: root.startRequested(false)
        }

        TechnicalButton {
            objectName: "highCalibrationButton"
            width: parent.width
            height: 70
            visible: root.newGrinderCalibration || (!root.grinder && !root.singleSpeed)
            text: root.newGrinderCalibration
                  ? qsTr("Start high calibration grinder") + " [" + root.calibrationMax / 100 + " gr]" + tr.bind
                  : qsTr("Start high speed dose") + ": " + root.highSpeed + " [gr/s]" + tr.bind
            onClicked: root.startRequested(true)
        }

        TechnicalPickerWithKeypadRow {
            id: lowSpeedPicker

            objectName: "lowSpeedPicker"
            width: parent.width
            visible: root.showSpeeds
            label: qsTr("low Speed") + tr.bind
            min: 100
            max: 1000
            initialValue: root.canister ? root.canister.calibrationSpeedMin : 0
        }

        TechnicalPickerWithKeypadRow {
            id: highSpeedPicker

            objectName: "highSpeedPicker"
            width: parent.width
            visible: root.showSpeeds
            label: qsTr("high Speed") + tr.bind
            min: 100
            max: 5000
            initialValue: root.canister ? root.canister.calibrationSpeedMax : 0
        }

        TechnicalButton {
            objectName: "calibrationBackButton"
            width: parent.width
            height: 70
            text: qsTr("Back") + tr.bind
            onClicked: root.back()
        }
    }
}
