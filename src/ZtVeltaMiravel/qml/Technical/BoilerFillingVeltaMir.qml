import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// Emptying the hydraulic circuit (factory or field), filling a boiler by hand and emptying the air break. The page
// follows the dispensing protocol's empty-boiler state and answers its questions; before an emptying with hot
// boilers it warns and reads the boilers' temperatures until the warning closes.
VeltaMiravelBaseView {
    id: root

    // How often the temperatures are read while the warning is open; above this (tenths of a degree) a boiler is
    // too hot to be emptied.
    property int readingInterval: 2000
    property int hotTemperature: 600
    readonly property bool simulatedBoard: typeof isSimulateActuatorBoard !== "undefined" && isSimulateActuatorBoard

    objectName: "boilerFillingVeltaMir"
    action: MenuItem.ActionFillEmptyBoiler
    title: qsTr("Fill/Empty Boiler") + tr.bind
    subtitle: qsTr("Fill and empty the boilers") + tr.bind
    needsBoard: true
    saveDiscardVisible: false
    extraCondition: !simulatedBoard && typeof machine !== "undefined" && machine !== null && machine.isBoilerFilled
    extraRefusal: (simulatedBoard ? qsTr("Not allowed with simulation actuator board")
                                  : qsTr("Not available because boiler installation is running, wait until procedure finish"))
                  + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var manager: machine.erogationManager
        readonly property int state: manager.emptyBoilerState
        readonly property var inputs: machine.inputsCheck
        readonly property bool hot: inputs.eSBoilerMeasuredTemp > root.hotTemperature
                                    || inputs.iNBoilerMeasuredTemp > root.hotTemperature
        readonly property bool twoBoilers: root.physicalMachine !== null && root.physicalMachine.boilerCount > 1
        // The emptying the temperature warning holds back (the state to write), 0 while no warning is open.
        property int pendingStart: 0
        readonly property alias readingTimer: readingTimer

        // What the page shows for the current state.
        readonly property string phase: {
            switch (state) {
            case 0: return pendingStart !== 0 ? "temperatureWarning" : "idle"
            case 1: case 2: case 3: case 4: case 122: return "started"
            case 109: case 110: case 111: case 112: case 118: case 119: case 120: case 121: return "valves"
            case 113: case 123: return "cooling"
            case 115: return "airBreakRepeat"
            case 108: return "temperatureHigh"
            case 114: return "done"
            case 102: case 105: case 106: case 107: return "failure"
            default: return "started"
            }
        }
        readonly property string message: {
            void tr.bind
            switch (phase) {
            case "temperatureWarning": return qsTr("The boilers are hot: wait for them to cool down or override")
            case "started": return qsTr("Emptying in progress...")
            case "valves": return qsTr("Open and close the valves to empty the circuit")
            case "cooling": return qsTr("Waiting for the end of cooling...")
            case "airBreakRepeat": return qsTr("Continue to empty the Air Break?")
            case "temperatureHigh": return qsTr("Repeat lowing temperature selection?")
            case "done": return qsTr("Procedure completed, please turn off the machine")
            case "failure": return qsTr("FAILURE PRESENT")
            default: return ""
            }
        }

        function setState(value) {
            manager.emptyBoilerState = value
        }

        // An emptying starts at once with cool boilers, else after the temperature warning.
        function requestEmptying(startState) {
            if (state !== 0)
                return false
            if (hot) {
                pendingStart = startState
                inputs.startReadingOnlyTemperatures(root.readingInterval)
                readingTimer.start()
                return false
            }
            setState(startState)
            return true
        }

        function closeWarning() {
            pendingStart = 0
            readingTimer.stop()
            inputs.stopReadingTimer()
        }

        // The warning's buttons: start once cool, start anyway, go on waiting, give up.
        function startAfterWarning(force) {
            if (!force && hot)
                return false
            var start = pendingStart
            closeWarning()
            setState(start)
            return true
        }
        function cancelWarning() { closeWarning() }

        function fillBoiler(second) {
            return manager.manualBoilerInstallation(second ? 1 : 0)
        }

        onPageHidden: closeWarning()

        onStateChanged: {
            if (state === 124) {
                guiManager.displayToast(qsTr("Not available because of failure") + tr.bind)
                setState(0)
            }
        }

        Timer {
            id: readingTimer

            interval: root.readingInterval
            repeat: true
            onTriggered: page.inputs.startReadingOnlyTemperatures(root.readingInterval)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Text {
                objectName: "boilerFillingMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 28
                visible: text !== ""
                text: page.message
            }
            Text {
                objectName: "boilerTemperatures"
                visible: page.phase === "temperatureWarning"
                font.pixelSize: 24
                text: (page.inputs.eSBoilerMeasuredTemp / 10).toFixed(1) + " °C / "
                      + (page.inputs.iNBoilerMeasuredTemp / 10).toFixed(1) + " °C"
            }

            // Idle: the procedures.
            TechnicalButtonRow {
                objectName: "factoryEmptying"
                width: parent.width
                visible: page.phase === "idle"
                label: qsTr("Factory emptying of the hydraulic circuit") + tr.bind
                buttonText: qsTr("Start") + tr.bind
                onClicked: page.requestEmptying(1)
            }
            TechnicalButtonRow {
                objectName: "fieldEmptying"
                width: parent.width
                visible: page.phase === "idle"
                label: qsTr("Field emptying of the hydraulic circuit") + tr.bind
                buttonText: qsTr("Start") + tr.bind
                onClicked: page.requestEmptying(2)
            }
            TechnicalButtonRow {
                objectName: "fillFirstBoiler"
                width: parent.width
                visible: page.phase === "idle"
                label: qsTr("Manual filling of the first boiler") + tr.bind
                buttonText: qsTr("Fill") + tr.bind
                onClicked: page.fillBoiler(false)
            }
            TechnicalButtonRow {
                objectName: "fillSecondBoiler"
                width: parent.width
                visible: page.phase === "idle" && page.twoBoilers
                label: qsTr("Manual filling of the second boiler") + tr.bind
                buttonText: qsTr("Fill") + tr.bind
                onClicked: page.fillBoiler(true)
            }
            TechnicalButtonRow {
                objectName: "emptyAirBreak"
                width: parent.width
                visible: page.phase === "idle"
                label: qsTr("Empty the air break") + tr.bind
                buttonText: qsTr("Start") + tr.bind
                onClicked: page.manager.manualAirBreakEmpty(true)
            }

            // The temperature warning.
            Row {
                spacing: 10
                visible: page.phase === "temperatureWarning"

                TechnicalButton {
                    objectName: "warningStart"
                    width: 180
                    height: 60
                    enabled: !page.hot
                    text: qsTr("Start") + tr.bind
                    onClicked: page.startAfterWarning(false)
                }
                TechnicalButton {
                    objectName: "warningOverride"
                    width: 180
                    height: 60
                    text: qsTr("Override") + tr.bind
                    onClicked: page.startAfterWarning(true)
                }
                TechnicalButton {
                    objectName: "warningContinue"
                    width: 180
                    height: 60
                    text: qsTr("Continue") + tr.bind
                    onClicked: page.inputs.startReadingOnlyTemperatures(root.readingInterval)
                }
                TechnicalButton {
                    objectName: "warningCancel"
                    width: 180
                    height: 60
                    text: qsTr("Cancel") + tr.bind
                    onClicked: page.cancelWarning()
                }
            }

            // The valves while the circuit empties.
            Grid {
                columns: 2
                spacing: 10
                visible: page.phase === "valves"

                Repeater {
                    model: [
                        { key: "valve1On", text: qsTr("Valve 1 open"), state: 109 },
                        { key: "valve1Off", text: qsTr("Valve 1 closed"), state: 110 },
                        { key: "valve2On", text: qsTr("Valve 2 open"), state: 111 },
                        { key: "valve2Off", text: qsTr("Valve 2 closed"), state: 112 }
                    ]

                    TechnicalButton {
                        objectName: modelData.key
                        width: 260
                        height: 60
                        text: modelData.text + tr.bind
                        onClicked: page.setState(modelData.state)
                    }
                }
            }

            // The protocol's questions.
            Row {
                spacing: 10
                visible: page.phase === "airBreakRepeat" || page.phase === "temperatureHigh"

                TechnicalButton {
                    objectName: "repeatYes"
                    width: 180
                    height: 60
                    text: qsTr("Yes") + tr.bind
                    onClicked: page.setState(116)
                }
                TechnicalButton {
                    objectName: "repeatNo"
                    width: 180
                    height: 60
                    text: qsTr("No") + tr.bind
                    onClicked: page.setState(117)
                }
            }

            // A failure during the procedure.
            Row {
                spacing: 10
                visible: page.phase === "failure"

                TechnicalButton {
                    objectName: "resetError"
                    width: 220
                    height: 60
                    text: qsTr("Reset Error") + tr.bind
                    onClicked: page.setState(103)
                }
                TechnicalButton {
                    objectName: "startManual"
                    width: 220
                    height: 60
                    text: qsTr("Start Manual") + tr.bind
                    onClicked: page.setState(101)
                }
            }
        }
    }
}
