import QtQuick 2.15
import com.zt 1.0
import "../../Components"
import "../Common"

// Nimbex Hub on or off, its verbose logs and the remote options; Nimbex Hub cannot be switched while Orbix runs.
ConfigurationView {
    id: root

    readonly property QtObject nimbex: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null
    readonly property QtObject orbix: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property bool orbixActive: orbix !== null && orbix.active
    readonly property var nimbexSettings: currentConfig ? currentConfig.nimbexSettings : null

    objectName: "nimbexSettings"
    action: MenuItem.ActionNimbexSettings
    title: qsTr("Nimbex Hub settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true
    hidden: nimbex === null
    availabilityCondition: hasConfiguration && nimbex !== null

    content: Component {
        TechnicalPageContent {
            id: page

            function init() {
                if (!root.nimbexSettings || !root.generalSettings)
                    return
                enabledRow.initialValue = root.nimbexSettings.enabled
                verboseRow.initialValue = root.nimbexSettings.verboseLogsEnabled
                machineRebootRow.initialValue = root.generalSettings.remoteMachineRebootEnabled
                appRebootRow.initialValue = root.generalSettings.remoteAppRebootEnabled
                resetFailuresRow.initialValue = root.generalSettings.remoteResetFailuresEnabled
                enabledRow.reset()
                verboseRow.reset()
                machineRebootRow.reset()
                appRebootRow.reset()
                resetFailuresRow.reset()
            }

            objectName: "nimbexSettingsBody"
            modified: enabledRow.modified || verboseRow.modified || machineRebootRow.modified || appRebootRow.modified
                      || resetFailuresRow.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!root.nimbexSettings || !root.generalSettings) {
                    guiManager.serviceMenuModule.displaySaveToast(false)
                    return
                }
                root.nimbexSettings.enabled = enabledRow.checked
                root.nimbexSettings.verboseLogsEnabled = verboseRow.checked
                root.generalSettings.remoteMachineRebootEnabled = machineRebootRow.checked
                root.generalSettings.remoteAppRebootEnabled = appRebootRow.checked
                root.generalSettings.remoteResetFailuresEnabled = resetFailuresRow.checked
                var saved = root.currentConfig.saveNimbexSettings()
                saved = root.currentConfig.saveGeneralSettings() && saved
                guiManager.serviceMenuModule.displaySaveToast(saved)
                init()
            }
            onDiscard: {
                init()
                guiManager.serviceMenuModule.displayDiscardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: enabledRow

                    objectName: "nimbexEnabled"
                    width: parent.width
                    enabled: !root.orbixActive
                    label: qsTr("Enable Nimbex Hub") + tr.bind
                    description: qsTr("Enabled / disabled Nimbex Hub") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: verboseRow

                    objectName: "nimbexVerboseLogs"
                    width: parent.width
                    enabled: !root.orbixActive
                    label: qsTr("Enable verbose logs") + tr.bind
                    description: qsTr("Enabled / disabled verbose logs (if enabled, can see in connectivity logs details about data sent to cloud)")
                                 + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: machineRebootRow

                    objectName: "remoteMachineReboot"
                    width: parent.width
                    label: qsTr("Enable remote machine reboot") + tr.bind
                    description: qsTr("Enable remote machine reboot option") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: appRebootRow

                    objectName: "remoteAppReboot"
                    width: parent.width
                    label: qsTr("Enable remote app reboot") + tr.bind
                    description: qsTr("Enable remote app reboot option") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: resetFailuresRow

                    objectName: "remoteResetFailures"
                    width: parent.width
                    label: qsTr("Enable remote reset of failures") + tr.bind
                    description: qsTr("Enable remote reset of failures option") + tr.bind
                }
                TechnicalLabelTextRow {
                    objectName: "nimbexDeviceId"
                    width: parent.width
                    label: qsTr("Device id") + tr.bind
                    description: qsTr("Device id for the cloud") + tr.bind
                    text: root.nimbexSettings ? root.nimbexSettings.deviceId : ""
                }
                CloudStatusRow {
                    objectName: "nimbexCloudStatus"
                    width: parent.width
                    visible: enabledRow.checked
                    label: qsTr("Cloud connection status") + tr.bind
                    text: root.nimbex ? root.nimbex.cloudConnectionStatusString : ""
                    textColor: root.nimbex && root.nimbex.isCloudConnected ? "green" : "coral"
                }
                Text {
                    objectName: "orbixWarning"
                    width: parent.width
                    visible: root.orbixActive
                    wrapMode: Text.Wrap
                    color: "coral"
                    font.pixelSize: 20
                    text: qsTr("You need to deactivate Orbix first if you want to activate Nimbex Hub.") + tr.bind
                }
            }
        }
    }
}
