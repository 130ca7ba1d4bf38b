import QtQuick 2.15
import com.zt 1.0
import "Components"

// The machine's firewall switch and, in debug builds, the safety-switch emulation.
ConfigurationView {
    id: root

    readonly property var networkManager: typeof machine !== "undefined" && machine ? machine.networkManager : null
    readonly property bool desktop: typeof isDesktopPlatform !== "undefined" && isDesktopPlatform === true
    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true

    objectName: "firewallSettings"
    action: MenuItem.ActionFirewallSettings
    title: qsTr("Firewall") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property bool firewallKnown: root.hasConfiguration && root.networkManager !== null
                                              && root.networkManager.isIptablesInstalled()

        function init() {
            active.initialValue = firewallKnown && root.networkManager.firewallIsActive
            active.reset()
        }

        function refusal() {
            if (root.desktop)
                return qsTr("Firewall is not available on this platform") + tr.bind
            if (!root.networkManager || !root.networkManager.isIptablesInstalled())
                return qsTr("Firewall is not available on this current version system") + tr.bind
            return ""
        }

        modified: firewallKnown && active.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            logger.qmlEventLogParameter("Save Firewall settings")
            var manager = root.networkManager
            if (!manager) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            // A switch that did not run or was not stored answers false, the reason in lastError.
            var switched = manager.enableFirewall(active.checked)
            if (switched) {
                guiManager.displayToast(qsTr("Save Complete") + tr.bind)
                init()
                return
            }
            // The manager's own reason; the page keeps the edit, Discard shows the firewall as it now runs.
            if (manager.lastError !== "")
                guiManager.displayToast(manager.lastError)
            else
                guiManager.serviceMenuModule.displaySaveToast(false)
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: active

                objectName: "firewallActive"
                width: parent.width
                label: qsTr("ACTIVE : ") + tr.bind
                description: qsTr("Active or inactive firewall") + tr.bind
                onCheckedChangedByUser: {
                    if (!checked)
                        return
                    var refused = page.refusal()
                    if (refused !== "") {
                        checked = false
                        guiManager.displayToast(refused)
                    }
                }
            }
            TechnicalCheckBoxRow {
                id: safetySwitch

                objectName: "safetySwitchEmulator"
                width: parent.width
                visible: root.debugMode
                initialValue: true
                label: qsTr("SAFETY SWITCH EMULATOR : ") + tr.bind
                description: qsTr("Emulate safety switch status") + tr.bind
                onCheckedChangedByUser: {
                    if (root.desktop) {
                        checked = !checked
                        guiManager.displayToast(qsTr("SAFETY SWITCH EMULATOR not available on this platform") + tr.bind)
                        return
                    }
                    root.showPleaseWait()
                    machine.emulateSafetySwitch(checked)
                    root.hidePleaseWait()
                }
            }
        }
    }
}
