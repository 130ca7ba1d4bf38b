import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The door, cup and UVC lights; the cup lights and the UVC lights exclude each other.
VeltaMiravelBaseView {
    id: root

    objectName: "veltaMirLightsParameters"
    action: MenuItem.ActionLightsSettings
    title: qsTr("Lights") + tr.bind
    subtitle: qsTr("Door, cup and UVC lights") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var lights: root.machineSettings ? root.machineSettings.lightsSettings : null

        modified: (guiSettings.hasDoorLight && doorLight.modified) || cupLights.modified || uvcLights.modified

        function init() {
            if (!lights)
                return
            doorLight.initialValue = lights.doorLightSettingInOutOfService
            cupLights.initialValue = lights.cupLightSetting !== LightsSettings.CupLightsAlwaysOff
            uvcLights.initialValue = lights.UVCLightSetting
            doorLight.reset()
            cupLights.reset()
            uvcLights.reset()
        }

        function saveLights() {
            if (!lights)
                return false
            var previous = [lights.doorLightSettingInOutOfService, lights.cupLightSetting, lights.UVCLightSetting]
            if (guiSettings.hasDoorLight)
                lights.doorLightSettingInOutOfService = doorLight.checked
            lights.cupLightSetting = cupLights.checked ? LightsSettings.CupLightsOnOnlyDuringDispensing
                                                       : LightsSettings.CupLightsAlwaysOff
            lights.UVCLightSetting = uvcLights.checked
            if (!root.configuration.saveLightsSettings()) {
                // The settings keep what is stored; the page keeps the rows for another try.
                lights.doorLightSettingInOutOfService = previous[0]
                lights.cupLightSetting = previous[1]
                lights.UVCLightSetting = previous[2]
                return false
            }
            machine.updateUvcLightToActuatorBoard()
            return true
        }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            if (saveLights()) {
                guiManager.displayToast(qsTr("Lights settings saved") + tr.bind)
                logger.qmlEventLogParameter("Lights settings saved")
                init()
            } else {
                root.saveToast(false)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: doorLight

                objectName: "doorLightOutOfService"
                width: parent.width
                visible: guiSettings.hasDoorLight
                label: qsTr("Door Lights State in Out Of Service") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: cupLights

                objectName: "cupLights"
                width: parent.width
                visible: !uvcLights.checked
                label: qsTr("Cup Lights") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: uvcLights

                objectName: "uvcLights"
                width: parent.width
                visible: !cupLights.checked
                label: qsTr("UVC Lights") + tr.bind
            }
        }
    }
}
