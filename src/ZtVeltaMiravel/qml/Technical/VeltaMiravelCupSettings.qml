import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The cup sensor's mode and how long the dispensing area stays lit after a delivery. Without a sensor no recipe
// can ask for the customer's own cup: switching it off erases that choice once the technician agrees.
VeltaMiravelBaseView {
    id: root

    objectName: "veltaMiravelCupSettings"
    action: MenuItem.ActionCupSensorSettings
    title: qsTr("Cup Sensors") + tr.bind
    subtitle: qsTr("Cup sensor mode and dispensing area lighting") + tr.bind
    extraCondition: physicalMachine !== null && !physicalMachine.hasMulticup
    extraRefusal: qsTr("Can't change cup sensor properties when multicup kit is enabled") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var physical: root.physicalMachine
        readonly property var settings: root.machineSettings
        readonly property var cupDispenser: settings ? settings.cupDispenserSettings : null
        readonly property bool uvcOn: settings !== null && settings.lightsSettings.UVCLightSetting
        // Asks before the own-cup choice of the recipes is erased.
        readonly property bool ownCupQuestionNeeded: sensorMode.currentIndex === PhysicalMachine.CupSensorOFF
                                                     && cupDispenser !== null
                                                     && cupDispenser.cupConstraints === CupDispenserSettings.OwnCup

        modified: sensorMode.modified || lightingTime.modified

        function init() {
            if (!physical || !settings)
                return
            sensorMode.initialValue = physical.cupSensorMode
            lightingTime.initialValue = settings.cupRemovalTime
            sensorMode.reset()
            lightingTime.reset()
        }

        function saveCupSensor(eraseOwnCup) {
            // Each store is its own: a refused one puts back its own values, the ones stored before it stay.
            if (eraseOwnCup) {
                var constraints = cupDispenser.cupConstraints
                cupDispenser.cupConstraints = CupDispenserSettings.None
                if (!root.configuration.saveCupDispenserSettings()) {
                    cupDispenser.cupConstraints = constraints
                    return false
                }
            }
            var mode = physical.cupSensorMode
            physical.cupSensorMode = sensorMode.currentIndex
            if (!root.configuration.savePhysicalMachine()) {
                physical.cupSensorMode = mode
                return false
            }
            var removalTime = settings.cupRemovalTime
            settings.cupRemovalTime = Math.round(lightingTime.value)
            if (!root.configuration.saveMachineSettings()) {
                settings.cupRemovalTime = removalTime
                return false
            }
            var delay = settings.lightsSettings.cupLightOnDelayAfterDispensing
            settings.lightsSettings.cupLightOnDelayAfterDispensing = 0
            if (!root.configuration.saveLightsSettings()) {
                settings.lightsSettings.cupLightOnDelayAfterDispensing = delay
                return false
            }
            machine.onCupSensorChanged()
            machine.erogationManager.sendCupSensorParameters()
            // The own-cup lines of the payment depend on the sensor.
            configurationManager.updatePaymentExecutiveLines()
            return true
        }

        function finishSave(eraseOwnCup) {
            var saved = saveCupSensor(eraseOwnCup)
            root.saveToast(saved)
            if (saved)
                init()
        }

        // The own-cup question's answers.
        function confirmed() { finishSave(true) }
        function rejected() { init() }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            if (!ownCupQuestionNeeded) {
                finishSave(false)
                return
            }
            globalConfirmDialog.title = root.title
            globalConfirmDialog.text = qsTr("Own cup setting will be erased for all recipes. Do you wish to continue?")
                                       + tr.bind
            globalConfirmDialog.target = page
            globalConfirmDialog.rejectedFunction = true
            globalConfirmDialog.show()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            ZTRowBase {
                width: parent.width
                label: qsTr("Cup sensor mode") + tr.bind

                ZTComboBox {
                    id: sensorMode

                    objectName: "cupSensorMode"
                    anchors.fill: parent
                    enabled: page.physical !== null && !page.physical.isSemiautomatic
                    model: page.physical ? page.physical.cupSensorModel : []
                }
            }
            TechnicalPickerWithKeypadRow {
                id: lightingTime

                objectName: "lightingTime"
                width: parent.width
                visible: sensorMode.currentIndex === 0 && !page.uvcOn
                label: qsTr("Dispensing area lighting time after dispensing") + tr.bind
                min: 0
                max: 300
                unitText: qsTr("1/10 s") + tr.bind
            }
        }
    }
}
