import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The calibration of the cold-water pumps: a pump's run dispenses its calibration dose, the technician measures
// the water and types the dose in ml, which becomes the pump's calibration in the physical machine. On the
// desktop's simulated board the question only says that no run is allowed.
ConfigurationView {
    id: root

    readonly property var physical: currentConfig ? currentConfig.physicalMachine : null
    readonly property bool coldWater: physical !== null
                                      && (physical.hasColdWaterCo2 || physical.hasColdWaterStill
                                          || physical.hasColdWaterUnit)

    objectName: "coldWaterCalibration"
    action: MenuItem.ActionColdWaterCalibration
    title: qsTr("Cold Water calibration") + tr.bind
    subtitle: qsTr("Cold Water calibrations") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_snowflake.png"
    saveDiscardVisible: false
    hidden: !coldWater
    availabilityCondition: hasConfiguration && coldWater

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var physical: root.physical
            readonly property QtObject confirmation: typeof globalConfirmDialog !== "undefined" ? globalConfirmDialog
                                                                                                  : null
            readonly property QtObject failures: typeof failedDialog !== "undefined" ? failedDialog : null
            readonly property var coldPumps: {
                var pumps = []
                if (!physical)
                    return pumps
                var list = physical.pumpsDescendingOrder
                for (var i = 0; i < list.length; ++i) {
                    if (list[i].cycle === Pump.ColdCycle)
                        pumps.push(list[i])
                }
                return pumps
            }
            // The pump tapped and whether its run is under way (until the value dialog closes).
            property var pumpSel: null
            property bool isCalibrating: false

            function simulatedBoard() {
                return typeof isSimulateActuatorBoard !== "undefined" && isSimulateActuatorBoard === true
            }

            function setIgnoreInactivity(ignore) {
                if (guiManager.serviceMenuModule)
                    guiManager.serviceMenuModule.isIgnoreInactivityTimer = ignore
            }

            function pumpName(pump) {
                return pump ? qsTr(pump.name) + tr.bind : ""
            }

            function askCalibration(pump) {
                if (!confirmation)
                    return
                pumpSel = pump
                confirmation.title = qsTr("Calibration's confirmation") + tr.bind
                confirmation.text = simulatedBoard() ? qsTr("Request not allowed on desktop") + tr.bind
                                                     : qsTr("Do you want to start the calibration process") + " ?"
                                                       + tr.bind
                confirmation.confirmLabel = qsTr("Calibrate") + tr.bind
                if (page.width > 0)
                    confirmation.width = page.width * 0.8
                confirmation.closeOnConfirm = simulatedBoard()
                confirmation.target = page
                confirmation.show()
            }

            // The shared confirmation's answer: the door checked, the technician warned, the run asked 3 s later.
            function confirmed() {
                if (simulatedBoard() || !pumpSel)
                    return
                if (machine.doorOpened) {
                    guiManager.displayToast(qsTr("Please close the door before") + tr.bind)
                    return
                }
                confirmation.target = null
                confirmation.title = qsTr("Performing Calibration...") + tr.bind
                confirmation.text = qsTr("Prepare for calibration") + " (" + qsTr("cold water is going to be dispensed")
                        + "..)" + tr.bind
                confirmation.showConfirmButton = false
                confirmation.showCancelButton = false
                startTimer.restart()
            }

            function startCalibration() {
                if (!pumpSel || !machine.erogationManager.calibrateColdPump(pumpSel.logicalId)) {
                    if (confirmation)
                        confirmation.close()
                    if (failures)
                        failures.delayedShow()
                    return
                }
                confirmation.text = qsTr("Erogating") + tr.bind
                isCalibrating = true
                setIgnoreInactivity(true)
            }

            function runEnded() {
                if (confirmation)
                    confirmation.close()
                valueDialog.initValue = physical ? physical.initialCalibrationValue(pumpSel.logicalId) : 0
                valueDialog.show()
            }

            function valueConfirmed(value) {
                if (physical && pumpSel) {
                    var previous = physical.initialCalibrationValue(pumpSel.logicalId)
                    if (!physical.saveCalibrationColdPump(pumpSel.logicalId, Math.round(value))
                            || !root.currentConfig.savePhysicalMachine()) {
                        // Memory back to what the file holds (a memory-only set that cannot be refused).
                        physical.saveCalibrationColdPump(pumpSel.logicalId, previous)
                        guiManager.serviceMenuModule.displaySaveToast(false)
                    }
                }
                valueDialog.close()
            }

            onVisibleChanged: {
                if (visible)
                    return
                startTimer.stop()
                valueDialog.close()
                if (confirmation)
                    confirmation.close()
            }

            Connections {
                target: machine

                function onIsErogatingChanged() {
                    if (!machine.isErogating && page.isCalibrating && !valueDialog.visible)
                        page.runEnded()
                }
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Repeater {
                    model: page.coldPumps

                    TechnicalButtonRow {
                        objectName: "coldPump" + modelData.logicalId
                        width: parent.width
                        label: qsTr("Calibration of %1").arg(page.pumpName(modelData)) + tr.bind
                        description: qsTr("Start calibration procedure for %1").arg(page.pumpName(modelData)) + tr.bind
                        buttonText: qsTr("Calibrate") + tr.bind
                        onClicked: page.askCalibration(modelData)
                    }
                }
            }

            Timer {
                id: startTimer

                objectName: "coldCalibrationStartTimer"
                interval: 3000
                onTriggered: page.startCalibration()
            }

            ZTValueDialog {
                id: valueDialog

                objectName: "coldCalibrationValueDialog"
                parent: page.Window.window ? page.Window.window.contentItem : page
                title: qsTr("Erogation finished") + tr.bind
                text: qsTr("Set the erogated dose (in ml)") + tr.bind
                decimals: 0
                min: 10
                max: 300
                onConfirmed: page.valueConfirmed(value)
                onClosed: {
                    page.isCalibrating = false
                    page.setIgnoreInactivity(false)
                }
            }
        }
    }
}
