import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// What the machine does before a delivery: heat, cool and rinse. Instant heating and the instant boost on the
// first instant exclude each other: switching the heating on switches that boost off in the same save.
VeltaMiravelBaseView {
    id: root

    readonly property bool coldWaterUnit: physicalMachine !== null && physicalMachine.hasColdWaterUnit

    objectName: "preDeliverySettingsView"
    action: MenuItem.ActionPreDeliveringSettings
    title: (coldWaterUnit ? qsTr("Pre-delivery heating, cooling, rinsing")
                          : qsTr("Pre-delivery heating, rinsing")) + tr.bind
    subtitle: qsTr("Heating, cooling and rinsing before a delivery") + tr.bind
    noConfigurationRefusal: qsTr("no Database loaded yet") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var settings: root.machineSettings
        readonly property var physical: root.physicalMachine

        modified: instantHeating.modified || espressoHeating.modified || cooling.modified
                  || hotWaterRinsing.modified || whipperRinsing.modified

        function init() {
            if (!settings)
                return
            instantHeating.initialValue = settings.hotWaterHeating
            espressoHeating.initialValue = settings.espressoWaterHeating
            cooling.initialValue = settings.coldWaterCooling
            hotWaterRinsing.initialValue = settings.hotWaterRinsing
            whipperRinsing.initialValue = settings.whippersRinsing
            for (var row of [instantHeating, espressoHeating, cooling, hotWaterRinsing, whipperRinsing])
                row.reset()
        }

        // The instant boost on the first instant goes off with the instant heating; false when that save failed.
        function switchBoostOff() {
            if (!instantHeating.checked || settings.boostInstantType !== MachineSettings.BoostOnFirstInstant)
                return true
            settings.boostInstantType = MachineSettings.BoostOffInstant
            if (!root.configuration.saveMachineSettings()) {
                settings.boostInstantType = MachineSettings.BoostOnFirstInstant
                logger.qmlEventLogParameter("Failed to save machine settings")
                return false
            }
            logger.qmlEventLogParameter("Instant Boost disabled")
            return true
        }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            var saved = settings !== null && switchBoostOff()
                        && settings.preDeliveringSaveSettings(hotWaterRinsing.checked, whipperRinsing.checked,
                                                              instantHeating.checked, cooling.checked,
                                                              espressoHeating.checked)
            if (saved)
                machine.erogationManager.sendBoilerParametersToAB()
            root.saveToast(saved)
            if (saved)
                init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: instantHeating

                objectName: "instantHeating"
                width: parent.width
                visible: page.physical !== null && !page.physical.isSemiautomatic
                label: qsTr("Instant water heating") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: espressoHeating

                objectName: "espressoHeating"
                width: parent.width
                visible: page.physical !== null && !page.physical.hasInstantBoiler && page.physical.hasBrewer1
                label: qsTr("Espresso water heating") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: cooling

                objectName: "cooling"
                width: parent.width
                visible: root.coldWaterUnit
                label: qsTr("Cold water cooling") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: hotWaterRinsing

                objectName: "hotWaterRinsing"
                width: parent.width
                visible: page.physical !== null && !page.physical.hasHotWaterPump
                label: qsTr("Hot water rinsing") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: whipperRinsing

                objectName: "whipperRinsing"
                width: parent.width
                label: qsTr("Whippers rinsing") + tr.bind
            }
        }
    }
}
