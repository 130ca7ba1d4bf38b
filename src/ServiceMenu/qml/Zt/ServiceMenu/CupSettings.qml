import QtQuick 2.15
import com.zt 1.0
import "Components"

// The cup sensor's mode, its sensibility and what the customer may do when no cup is detected. The last two rows
// show only with a sensor on; their values are stored unchanged otherwise.
InputOutputSettingsView {
    id: root

    objectName: "cupSettings"
    action: MenuItem.ActionCupSensorSettings
    title: qsTr("Cup Sensors") + tr.bind
    subtitle: qsTr("Cup Sensors settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cup.png"

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var physical: root.physicalMachine
            readonly property var settings: root.machineSettings
            readonly property var general: root.generalSettings
            // The sensor's mode of the chosen entry: the entries skip the modes this machine cannot have.
            readonly property int chosenMode: modeOfText(sensorMode.currentValue)
            readonly property bool sensorOn: chosenMode > PhysicalMachine.CupSensorOFF

            function modeOfText(text) {
                if (!physical)
                    return PhysicalMachine.CupSensorOFF
                for (var mode = PhysicalMachine.CupSensorOFF; mode <= PhysicalMachine.CupSensorBlockingFailure; ++mode) {
                    if (physical.cupSensorModelToString(mode) === text)
                        return mode
                }
                return PhysicalMachine.CupSensorOFF
            }

            function init() {
                if (!physical || !settings || !general)
                    return
                sensorMode.initialValue = physical.cupSensorModelToString(physical.cupSensorMode)
                sensibility.initialValue = settings.cupSensorSensibilityModelToString(settings.cupSensorSensibility)
                forcing.initialValue = general.forceErogationModelToString(general.forceErogationRule)
                sensorMode.reset()
                sensibility.reset()
                forcing.reset()
            }

            function saveAll() {
                root.logEvent(qsTr("Cup settings save") + tr.bind)
                physical.cupSensorMode = chosenMode
                if (sensibility.currentIndex >= 0)
                    settings.cupSensorSensibility = sensibility.currentIndex
                if (forcing.currentIndex >= 0)
                    general.forceErogationRule = forcing.currentIndex
                var saved = root.configuration.savePhysicalMachine()
                saved = root.configuration.saveMachineSettings() && saved
                saved = root.configuration.saveGeneralSettings() && saved
                machine.onCupSensorChanged()
                root.saveToast(saved)
                init()
            }

            objectName: "cupSettingsBody"
            modified: sensorMode.modified || sensibility.modified || forcing.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!physical || !settings || !general) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.toast(qsTr("Restore data") + tr.bind)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: sensorMode

                    objectName: "cupSensorMode"
                    width: parent.width
                    label: qsTr("Cup Sensor") + tr.bind
                    description: qsTr("Set cup sensor enabled mode") + tr.bind
                    dialogTitle: qsTr("Set cup sensor enabled mode") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.physical ? page.physical.cupSensorModel : []
                }
                TechnicalComboBoxWithDialogRow {
                    id: sensibility

                    objectName: "cupSensorSensibility"
                    width: parent.width
                    visible: page.sensorOn
                    label: qsTr("Cup Sensor Sensibility") + tr.bind
                    description: qsTr("Set cup sensor sensibility") + tr.bind
                    dialogTitle: qsTr("Set cup sensor sensibility") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.settings ? page.settings.cupSensorSensibilityModel : []
                }
                TechnicalComboBoxWithDialogRow {
                    id: forcing

                    objectName: "forceErogationRule"
                    width: parent.width
                    visible: page.sensorOn
                    //: From Cup Sensors Settings menu (label)
                    label: qsTr("Forcing drink delivery request") + tr.bind
                    //: From Cup Sensors Settings menu (hint), '<br>' must be mantained
                    description: qsTr("Choose the options for the popup shown to end user when a drink delivery is requested but cup is not detected by sensor. <br><br>'Not Allowed':<br>if cup is not present, user CAN'T force delivery BUT can just place the cup to start delivery automatically<br><br>'Allowed by button':<br>if cup is not present, user CAN force delivery OR just place the cup to start delivery automatically<br><br>'Allowed by button only when the cup is detected':<br>if cup is not present, user CAN force delivery placing the cup in the right position AND confirming") + tr.bind
                    //: From Cup Sensors Settings menu (Dialog title)
                    dialogTitle: qsTr("Behavior for forcing drink delivery request") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.general ? page.general.forceErogationRulesModel : []
                }
            }
        }
    }
}
