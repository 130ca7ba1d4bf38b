import QtQuick 2.15
import com.zt 1.0
import "Components"

// The syrup lines: whether the machine has two syrups, and how often and how long the lines are rinsed. A change of
// the syrup mode changes the syrup canisters of the layout, stores them and reloads the configuration; Save then
// stores the rinsing and sends it to the actuator board.
InputOutputSettingsView {
    id: root

    readonly property bool circuitAllows: machineHub === null
                                          || machineHub.hydraulicCircuit !== Machine.VeltaMiravelPlusFullInstant

    objectName: "syrupSettings"
    action: MenuItem.ActionSyrupSettings
    title: qsTr("Syrup Settings") + tr.bind
    subtitle: qsTr("Syrup movement") + tr.bind
    // The module's cup picture stands for the cup dispenser's.
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cup.png"
    extraCondition: circuitAllows
    extraRefusal: qsTr("No allow with this hydraykuc circuit") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
            readonly property var modes: [
                //: option for disable syrup
                { "text": qsTr("Syrup Disabled") + tr.bind, "value": PhysicalMachine.SyrupOFF },
                //: option for two syrup
                { "text": qsTr("Two Syrups") + tr.bind, "value": PhysicalMachine.SyrupTwo }
            ]
            property int storedMode: PhysicalMachine.SyrupOFF
            readonly property int chosenMode: syrupMode.currentModelItem ? syrupMode.currentModelItem.value : storedMode
            readonly property bool syrupOn: chosenMode !== PhysicalMachine.SyrupOFF

            function init() {
                var physical = root.physicalMachine
                var settings = root.machineSettings
                if (!physical || !settings)
                    return
                storedMode = physical.hasSyrupMode
                syrupMode.initialValue = syrupMode.findTextBasedOnValue(storedMode)
                frequency.initialValue = settings.syrupFrequency
                priming.initialValue = settings.syrupPrimingTime
                syrupMode.reset()
                frequency.reset()
                priming.reset()
            }

            // The syrup canisters of the layout follow a new mode; the configuration takes them over.
            function changeCanisters(mode) {
                if (!editor || !editor.physicalLayoutHelper)
                    return false
                editor.physicalLayoutHelper.changeSyrupGroup(mode)
                // The layout keeps the old syrups until their rows go: they are stored first, then deleted.
                var changed = editor.saveCanisters()
                changed = editor.removeCanister() && changed
                changed = configurationManager.reloadPostEditor() && changed
                return changed
            }

            function saveAll() {
                root.logEvent(qsTr("Syrup settings save") + tr.bind)
                var mode = chosenMode
                var physical = root.physicalMachine
                physical.hasSyrupMode = mode
                var saved = root.configuration.savePhysicalMachine()
                if (mode !== storedMode)
                    saved = changeCanisters(mode) && saved
                // The reload may have given new settings objects.
                var settings = root.machineSettings
                saved = settings !== null && settings.syrupSaveSettings(Math.round(frequency.value), Math.round(priming.value))
                        && saved
                if (saved && root.physicalMachine && root.physicalMachine.hasSyrup)
                    saved = root.erogationManager !== null && root.erogationManager.sendSyrupParameters()
                root.saveToast(saved)
                init()
            }

            objectName: "syrupBody"
            modified: syrupMode.modified || (syrupOn && (frequency.modified || priming.modified))
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!root.physicalMachine || !root.machineSettings) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: syrupMode

                    objectName: "syrupMode"
                    width: parent.width
                    label: qsTr("Syrups") + tr.bind
                    description: qsTr("Set syrup enabled mode") + tr.bind
                    dialogTitle: qsTr("Set syrup enabled mode") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    useModelDataText: true
                    model: page.modes
                }
                TechnicalPickerWithKeypadRow {
                    id: frequency

                    objectName: "syrupFrequency"
                    width: parent.width
                    visible: page.syrupOn
                    //: parameter in menu Syrup Settings
                    label: qsTr("Frequency") + tr.bind
                    //: description for frequency syrup
                    description: qsTr("set the timespan for syrup lines automatic rinsing") + tr.bind
                    unitText: qsTr("h") + tr.bind
                    min: 15
                    max: 120
                }
                TechnicalPickerWithKeypadRow {
                    id: priming

                    objectName: "syrupPrimingTime"
                    width: parent.width
                    visible: page.syrupOn
                    //: parameter in menu Syrup Settings
                    label: qsTr("Pump priming time") + tr.bind
                    //: description for frequency syrup
                    description: qsTr("set the activation time of syrup for automatic rinsing") + tr.bind
                    unitText: qsTr("ds") + tr.bind
                    min: 5
                    max: 50
                }
            }
        }
    }
}
