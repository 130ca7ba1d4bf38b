import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Orbix on or off and the remote options. The save is two-phase: the flags are written at once, and a second later
// the enable flag is confirmed against what the service reports (a service that did not start stays disabled).
ConfigurationView {
    id: root

    readonly property QtObject orbix: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property QtObject nimbex: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null
    readonly property bool nimbexEnabled: nimbex !== null && nimbex.enabled
    // The wait before the service's state is read back.
    property int confirmDelay: 1000

    objectName: "orbixConfig"
    action: MenuItem.ActionOrbixConfig
    title: qsTr("Orbix configuration") + tr.bind
    subtitle: qsTr("Edit Orbix parameters") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true
    hidden: orbix === null
    availabilityCondition: hasConfiguration && orbix !== null

    content: Component {
        TechnicalPageContent {
            id: page

            property bool requested: false

            function init() {
                if (!root.generalSettings)
                    return
                enableRow.initialValue = root.generalSettings.enableOrbix
                machineRebootRow.initialValue = root.generalSettings.remoteMachineRebootEnabled
                appRebootRow.initialValue = root.generalSettings.remoteAppRebootEnabled
                resetFailuresRow.initialValue = root.generalSettings.remoteResetFailuresEnabled
                enableRow.reset()
                machineRebootRow.reset()
                appRebootRow.reset()
                resetFailuresRow.reset()
            }

            function setLock(active) {
                if (root.pageLock.active === active)
                    return
                root.pageLock.message = active ? QT_TRANSLATE_NOOP("ServiceMenuTree",
                                                                   "Orbix configuration saving in progress, please wait")
                                               : ""
                root.pageLock.active = active
            }

            function confirm() {
                var settings = root.generalSettings
                var active = root.orbix !== null && root.orbix.active
                var success = active === requested
                if (settings) {
                    settings.enableOrbix = active
                    success = root.currentConfig.saveGeneralSettings() && success
                } else {
                    success = false
                }
                guiManager.serviceMenuModule.displaySaveToast(success)
                if (success)
                    init()
                setLock(false)
            }

            objectName: "orbixConfigBody"
            modified: enableRow.modified || machineRebootRow.modified || appRebootRow.modified
                      || resetFailuresRow.modified
            onPageShown: init()
            onPageCompleted: init()
            onPageDestruction: setLock(false)
            onSave: {
                var settings = root.generalSettings
                if (!settings) {
                    guiManager.serviceMenuModule.displaySaveToast(false)
                    return
                }
                requested = enableRow.checked
                settings.enableOrbix = enableRow.checked
                settings.remoteMachineRebootEnabled = machineRebootRow.checked
                settings.remoteAppRebootEnabled = appRebootRow.checked
                settings.remoteResetFailuresEnabled = resetFailuresRow.checked
                guiManager.displayToast(qsTr("Please wait Orbix configuration saving") + tr.bind)
                setLock(true)
                confirmTimer.restart()
            }
            onDiscard: {
                init()
                guiManager.serviceMenuModule.displayDiscardToast(true)
            }

            Timer {
                id: confirmTimer

                interval: root.confirmDelay
                onTriggered: page.confirm()
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: enableRow

                    objectName: "enableOrbix"
                    width: parent.width
                    visible: os !== CoreEnvironment.Windows
                    enabled: !root.nimbexEnabled
                    label: qsTr("Enable Orbix") + tr.bind
                    description: qsTr("Enable Orbix remote management") + tr.bind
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
                Text {
                    objectName: "nimbexWarning"
                    width: parent.width
                    visible: root.nimbexEnabled
                    wrapMode: Text.Wrap
                    color: "coral"
                    font.pixelSize: 20
                    text: qsTr("You need to deactivate Nimbex Hub first if you want to activate Orbix.") + tr.bind
                }
            }
        }
    }
}
