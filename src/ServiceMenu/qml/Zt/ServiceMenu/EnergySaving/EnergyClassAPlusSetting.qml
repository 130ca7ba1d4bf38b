import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The energy class A+ switch of a VeltaMiravel standard machine without cold-water unit: on, the door light is off
// and the display backlight at 50; off, the door light is on and the backlight at 100.
ConfigurationView {
    id: root

    readonly property var physical: currentConfig ? currentConfig.physicalMachine : null

    objectName: "energyClassAPlusSetting"
    action: MenuItem.ActionClassAPlusSetting
    title: qsTr("Class A+ setting") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_generalSettings.png"
    hidden: !(machine.hydraulicCircuit === Machine.VeltaMiravelSTD && physical !== null && !physical.hasColdWaterUnit)

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var machineSettings: root.currentConfig ? root.currentConfig.machineSettings : null
            readonly property var lights: machineSettings ? machineSettings.lightsSettings : null
            // The door light as stored when the page was shown.
            property bool storedDoorLight: true

            function load() {
                if (!machineSettings)
                    return
                storedDoorLight = lights.doorLightSetting
                classRow.initialValue = !lights.doorLightSetting && machineSettings.displayBacklight <= 50
                classRow.reset()
            }

            // The box says the class is on while the door light stays on: a change to store.
            modified: classRow.checked === storedDoorLight

            onPageShown: load()
            onPageCompleted: load()
            onSave: {
                if (!machineSettings)
                    return
                lights.doorLightSetting = !classRow.checked
                machineSettings.displayBacklight = classRow.checked ? 50 : 100
                var saved = root.currentConfig.saveLightsSettings()
                saved = root.currentConfig.saveMachineSettings() && saved
                // A failed store is told, not reported as saved.
                if (saved)
                    guiManager.displayToast(qsTr("Class A+ settings saved") + tr.bind)
                else
                    guiManager.serviceMenuModule.displaySaveToast(false)
                logger.qmlEventLogParameter(qsTr("Class A+ settings save") + tr.bind)
                load()
            }
            onDiscard: {
                load()
                guiManager.displayToast(qsTr("Restore data") + tr.bind)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: classRow

                    objectName: "classAPlusEnable"
                    width: parent.width
                    label: qsTr("Energy Class A+ enable") + tr.bind
                    description: qsTr("Set energy class A+ parameters") + tr.bind
                }
            }
        }
    }
}
