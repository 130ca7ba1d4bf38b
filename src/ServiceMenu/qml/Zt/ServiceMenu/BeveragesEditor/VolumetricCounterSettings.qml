import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents"

// The calibrations of the flow meter, the grinders and the powder canisters: each one dispenses, then the
// technician types what came out, which the dispensing manager or the canister keeps until Save stores it.
BaseView {
    id: page

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property bool hasEnvironment: typeof gGuiEnv !== "undefined" && gGuiEnv !== null
    // The model's flag of the root context, as the module's other pages read it.
    readonly property bool tamber: typeof isModelTamber !== "undefined" ? isModelTamber === true
                                                                        : hasEnvironment && gGuiEnv.isTamber()
    readonly property bool boardFailure: {
        if (typeof machine === "undefined" || machine === null)
            return false
        void machine.activeFailuresList
        return machine.isFailureActuatorBoardActive()
    }
    readonly property bool boilerFilled: typeof machine !== "undefined" && machine !== null && machine.isBoilerFilled

    action: MenuItem.ActionVolumetricCounterCalibration
    //: Title for menu containing Volumetric counter calibration settings
    title: qsTr("Calibrations") + tr.bind
    subtitle: tamber
              //: Subtitle for menu containing calibration settings
              ? qsTr("Canister powder") + tr.bind
              //: Subtitle for menu containing Volumetric counter calibration settings
              : qsTr("Volumetric counter and canister powder") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
    availabilityCondition: hasConfiguration && !boardFailure && boilerFilled
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration) {
            if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                    && typeof serviceMenuBase.askForConfigurationSelection === "function")
                serviceMenuBase.askForConfigurationSelection()
        } else if (boardFailure) {
            guiManager.displayToast(qsTr("Not available because of Machine control board error") + tr.bind)
        } else if (!boilerFilled) {
            guiManager.displayToast(
                qsTr("Not available because boiler installation is running, wait until procedure finish") + tr.bind)
        }
    }

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property QtObject configuration: page.hasConfiguration ? configurationManager.configuration : null
            readonly property QtObject physicalMachine: configuration ? configuration.physicalMachine : null
            readonly property QtObject espressoSettings: configuration && configuration.machineSettings
                                                         ? configuration.machineSettings.espressoSettings : null
            readonly property QtObject confirmation: typeof globalConfirmDialog !== "undefined" ? globalConfirmDialog
                                                                                                  : null
            readonly property QtObject failures: typeof failedDialog !== "undefined" ? failedDialog : null
            readonly property bool flowMeterShown: (page.hasEnvironment && gGuiEnv.isTamberTossani())
                                                   || (!page.tamber && physicalMachine !== null
                                                       && physicalMachine.hasEspressoBoiler)
            // The run asked: of water (no canister) or of the calibration dialog's canister.
            property bool waterCalibration: false
            readonly property QtObject canister: waterCalibration ? null : calibrationDialog.canister
            readonly property bool grinder: canister !== null && canister.isGrinderCanister()
            readonly property bool volumetricGrinder: grinder && physicalMachine !== null
                                                      && physicalMachine.hasVolumetricDoser
            readonly property alias calibrationDialog: calibrationDialog
            readonly property alias valueDialog: valueDialog

            function simulatedBoard() {
                return typeof isSimulateActuatorBoard !== "undefined" && isSimulateActuatorBoard === true
            }

            function refusedOnThisSystem() {
                if (os !== CoreEnvironment.Windows || isDebugMode)
                    return false
                //: Message for menu or feature not available on this OS, normally on Windows'
                guiManager.displayToast(qsTr("Not allowed on this operating system") + tr.bind)
                return true
            }

            function reset() {
                startTimer.stop()
                calibrationDialog.close()
                valueDialog.close()
                calibrationDialog.isCalibrating = false
                calibrationDialog.highSpeedCalibration = false
                calibrationDialog.dose = 0
                waterCalibration = false
                if (failures && typeof failures.close === "function")
                    failures.close()
                modified = false
            }

            function canisterTapped(tapped) {
                if (tapped.isTossaniCanister) {
                    //: Message if clicked on Caps Dispenser in calibration
                    guiManager.displayToast(qsTr("Calibration of capsules dipsenser not required") + tr.bind)
                    return
                }
                if (tapped.isSyrupCanister) {
                    //: Message if clicked on Canister Syrup in calibration
                    guiManager.displayToast(qsTr("Syrup calibration not required") + tr.bind)
                    return
                }
                if (!tapped.isAvailable) {
                    if (failures)
                        failures.delayedShow()
                    return
                }
                waterCalibration = false
                calibrationDialog.canister = tapped
                calibrationDialog.highSpeedCalibration = false
                calibrationDialog.show()
            }

            function askWaterCalibration() {
                if (refusedOnThisSystem())
                    return
                waterCalibration = true
                calibrationDialog.dose = 0
                askConfirmation()
            }

            function askCanisterCalibration(high) {
                if (refusedOnThisSystem())
                    return
                waterCalibration = false
                calibrationDialog.highSpeedCalibration = high
                calibrationDialog.dose = calibrationDialog.doseFor(high)
                askConfirmation()
            }

            function askConfirmation() {
                if (!confirmation)
                    return
                confirmation.title = qsTr("Calibration's confirmation") + tr.bind
                confirmation.text = simulatedBoard() ? qsTr("Request not allowed on desktop") + tr.bind
                                                     : qsTr("Do you want to start the calibration process") + " ?"
                                                       + tr.bind
                confirmation.confirmLabel = qsTr("Calibrate") + tr.bind
                if (body.width > 0)
                    confirmation.width = body.width * 0.8
                confirmation.closeOnConfirm = simulatedBoard()
                confirmation.target = body
                confirmation.show()
            }

            // The shared confirmation's answer.
            function confirmed() {
                if (simulatedBoard())
                    return
                prepare()
            }

            // The door checked, the technician warned, the run asked 3 s later.
            function prepare() {
                if (machine.doorOpened) {
                    guiManager.displayToast(qsTr("Please close the door before") + tr.bind)
                    return
                }
                if (!confirmation)
                    return
                confirmation.target = null
                confirmation.title = qsTr("Performing Calibration...") + tr.bind
                confirmation.text = qsTr("Prepare for calibration") + " ("
                        + (waterCalibration ? qsTr("about 200ml of water are going to be dispensed")
                                            : qsTr("powder is going to be dispensed")) + "..)" + tr.bind
                confirmation.showConfirmButton = false
                confirmation.showCancelButton = false
                confirmation.closeOnConfirm = false
                confirmation.show()
                startTimer.restart()
            }

            function startCalibration() {
                var manager = machine.erogationManager
                var high = calibrationDialog.highSpeedCalibration
                var started = false
                if (waterCalibration) {
                    started = manager.flowMeterCalibration()
                } else if (canister === null) {
                    started = false
                } else if (volumetricGrinder) {
                    started = manager.startGrinderCalibrationVolumetric(
                                canister, high ? canister.calibrationSpeedMax : canister.calibrationSpeedMin)
                } else if (grinder) {
                    started = canister.physicalOutput === InputsOutputs.IOEspresso1Output
                            ? manager.startLeftGrinderCalibration() : manager.startRightGrinderCalibration()
                } else {
                    calibrationDialog.copySpeeds()
                    started = high ? manager.highSpeedCanisterCalibration(canister)
                                   : manager.lowSpeedCanisterCalibration(canister)
                }
                if (!started) {
                    if (confirmation)
                        confirmation.close()
                    if (failures)
                        failures.delayedShow()
                    return
                }
                if (confirmation)
                    confirmation.text = qsTr("Erogating") + tr.bind
                calibrationDialog.isCalibrating = true
            }

            function calibrationEnded() {
                calibrationDialog.isCalibrating = false
                if (grinder)
                    machine.erogationManager.finishGrinderCalibration()
                if (confirmation)
                    confirmation.close()
                var manager = machine.erogationManager
                if (waterCalibration) {
                    valueDialog.min = manager.flowMeterCalibrationWaterMin
                    valueDialog.max = manager.flowMeterCalibrationWaterMax
                    valueDialog.decimals = 0
                    valueDialog.text = qsTr("Set the erogated dose (in ml)") + tr.bind
                    valueDialog.initValue = 200
                } else {
                    var small = physicalMachine !== null
                            && physicalMachine.espressoBrewerType === EspressoSettings.BrewerQ6100SmallType
                    valueDialog.min = volumetricGrinder ? 5 : 0
                    valueDialog.max = volumetricGrinder ? (small ? 10 : 20) : (grinder ? 30 : 100)
                    valueDialog.decimals = 1
                    valueDialog.text = qsTr("Set the erogated dose (in gr)") + tr.bind
                    valueDialog.initValue = calibrationDialog.dose
                }
                valueDialog.retryVisible = !waterCalibration && !volumetricGrinder
                valueDialog.show()
            }

            function valueConfirmed(value) {
                valueDialog.close()
                var high = calibrationDialog.highSpeedCalibration
                if (Math.abs(value - valueDialog.initValue) > 0.001)
                    modified = true
                if (waterCalibration) {
                    machine.erogationManager.inputNewFlowMeterCalibration(Math.round(value))
                    return
                }
                if (canister === null)
                    return
                if (volumetricGrinder) {
                    if (high)
                        canister.calibrationMax = Math.round(value * 100)
                    else
                        canister.calibrationMin = Math.round(value * 100)
                    return
                }
                if (grinder) {
                    var left = canister.physicalOutput === InputsOutputs.IOEspresso1Output
                    var manager = machine.erogationManager
                    var stored = left ? manager.storeLeftGrinderCalibration(Math.round(value * 10))
                                      : manager.storeRightGrinderCalibration(Math.round(value * 10))
                    // The board did not take the reading: nothing is kept.
                    if (stored < 0)
                        return
                    if (espressoSettings) {
                        if (left)
                            espressoSettings.calibrationGrinder1 = stored
                        else
                            espressoSettings.calibrationGrinder2 = stored
                    }
                    canister.calibrationMin = stored
                    canister.calibrationMax = stored
                    return
                }
                // A reading of nothing leaves the calibration as it was.
                if (value <= 0)
                    return
                var speed = Math.round(value * 100 / calibrationDialog.dispensingTime)
                if (high && !calibrationDialog.singleSpeed)
                    canister.calibrationMax = speed
                else
                    canister.calibrationMin = speed
            }

            function saveCalibrations() {
                logger.qmlEventLogParameter(qsTr("Calibrations saved") + tr.bind)
                var stored = configuration !== null && configuration.savePhysicalMachine()
                stored = configuration !== null && configuration.saveEspressoSettings() && stored
                stored = machine.saveCanistersCalibration() && stored
                machine.erogationManager.sendInitEspressoParameters()
                // A refused store keeps the page modified: Discard gives the stored calibrations back.
                if (stored)
                    modified = false
                guiManager.serviceMenuModule.displaySaveToast(stored)
            }

            function discardCalibrations() {
                if (configuration)
                    configuration.discardCanistersCalibration()
                machine.erogationManager.sendInitEspressoParameters()
                reset()
                guiManager.displayToast(qsTr("Restore data") + tr.bind)
            }

            onSave: saveCalibrations()
            onDiscard: discardCalibrations()
            onVisibleChanged: {
                if (configuration)
                    configuration.discardCanistersCalibration()
                reset()
            }

            Connections {
                target: typeof machine !== "undefined" ? machine : null

                function onIsErogatingChanged() {
                    if (!machine.isErogating && body.calibrationDialog.isCalibrating)
                        body.calibrationEnded()
                }
            }

            Column {
                width: parent.width
                spacing: 20

                TechnicalButtonRow {
                    objectName: "flowMeterCalibration"
                    width: parent.width
                    visible: body.flowMeterShown
                    label: qsTr("Flow meter calibration") + tr.bind
                    description: qsTr("Click to start flow meter calibration") + tr.bind
                    buttonText: qsTr("Start Calibration of CV ") + "\n" + qsTr(" (dispensing 200ml)") + tr.bind
                    // Both lines of the button's text inside the button, at any font of the technician style.
                    controlHeight: Math.max(90, button.label.implicitHeight + 20)
                    onClicked: body.askWaterCalibration()
                }

                Flow {
                    objectName: "canisterBoxes"
                    width: parent.width
                    spacing: 15

                    Repeater {
                        model: body.physicalMachine ? body.physicalMachine.sortedCanistersList : []

                        Rectangle {
                            readonly property bool faint: !modelData.isAvailable || modelData.isSyrupCanister

                            objectName: "canisterBox" + modelData.logicalId
                            width: 110
                            height: 320
                            radius: 8
                            color: modelData.color
                            opacity: faint ? 0.1 : 1
                            border.width: faint ? 4 : 1
                            border.color: faint ? (typeof techStyle !== "undefined" && techStyle
                                                   && techStyle.warningColor !== undefined ? techStyle.warningColor
                                                                                           : "#f29400")
                                                : "#606060"

                            Text {
                                objectName: "canisterBoxName"
                                anchors.centerIn: parent
                                width: parent.height - 20
                                rotation: -90
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                font.pixelSize: 26
                                color: typeof guiManager !== "undefined" && guiManager.isColorDark(modelData.color)
                                       ? "white" : "black"
                                //: $User:Canisters
                                text: qsTr(modelData.name) + tr.bind
                            }

                            MouseArea {
                                objectName: "canisterBoxArea"
                                anchors.fill: parent
                                onClicked: body.canisterTapped(modelData)
                            }
                        }
                    }
                }
            }

            Timer {
                id: startTimer

                objectName: "calibrationStartTimer"
                interval: 3000
                onTriggered: body.startCalibration()
            }

            CanisterCalibrationDialog {
                id: calibrationDialog

                objectName: "canisterCalibrationDialog"
                parent: body.Window.window ? body.Window.window.contentItem : body
                physicalMachine: body.physicalMachine
                onStartRequested: body.askCanisterCalibration(high)
            }

            CalibrationValueDialog {
                id: valueDialog

                objectName: "calibrationValueDialog"
                parent: body.Window.window ? body.Window.window.contentItem : body
                onConfirmed: body.valueConfirmed(value)
                onRetry: body.prepare()
            }
        }
    }
}
