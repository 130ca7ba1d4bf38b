import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The integrated connectivity box on or off, its activation, deactivation and factory reset.
ConfigurationView {
    id: root

    readonly property QtObject televend: typeof Televend !== "undefined" && Televend ? Televend : null
    readonly property var televendSettings: currentConfig ? currentConfig.televendSettings : null
    readonly property bool vamConnected: televend !== null && televend.vamConnected
    readonly property bool activated: televend !== null && televend.isActivated

    objectName: "televendSettings"
    action: MenuItem.ActionTelevendSettings
    title: qsTr("Integrated connectivity box settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true
    hidden: televend === null
    availabilityCondition: hasConfiguration && televend !== null

    content: Component {
        TechnicalPageContent {
            id: page

            function init() {
                if (!root.televendSettings)
                    return
                enabledRow.initialValue = root.televendSettings.enabled
                enabledRow.reset()
            }

            function askFactoryReset() {
                globalConfirmDialog.title = qsTr("Factory reset") + tr.bind
                globalConfirmDialog.text = qsTr("Are you sure to perform a factory reset ?") + tr.bind
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
            }

            // The factory reset question's answer.
            function confirmed() {
                if (!root.televend)
                    return
                root.televend.sendFactoryResetFromQml(false)
                guiManager.displayToast(qsTr("Message sent with success") + tr.bind)
            }

            objectName: "televendSettingsBody"
            modified: enabledRow.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!root.televendSettings) {
                    guiManager.serviceMenuModule.displaySaveToast(false)
                    return
                }
                root.televendSettings.enabled = enabledRow.checked
                guiManager.serviceMenuModule.displaySaveToast(root.currentConfig.saveTelevendSettings())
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

                    objectName: "televendEnabled"
                    width: parent.width
                    label: qsTr("Enabled") + tr.bind
                    description: qsTr("Enabled / disable integrated connectivity box") + tr.bind
                }
                TechnicalButtonRow {
                    objectName: "factoryReset"
                    width: parent.width
                    enabled: root.vamConnected
                    label: qsTr("Factory reset") + tr.bind
                    description: qsTr("Send factory reset command to daemon, wipes out PID and queues") + tr.bind
                    buttonText: qsTr("Send") + tr.bind
                    onClicked: page.askFactoryReset()
                }
                TechnicalLabelTextRow {
                    objectName: "activationStatus"
                    width: parent.width
                    visible: enabledRow.checked
                    label: qsTr("Activation status") + tr.bind
                    description: qsTr("Current activation status") + tr.bind
                    text: root.televend ? root.televend.activationStatusString : ""
                }
                TechnicalTextFieldRow {
                    id: domainRow

                    objectName: "activationDomain"
                    width: parent.width
                    visible: enabledRow.checked && !root.activated
                    label: qsTr("Domain") + tr.bind
                    description: qsTr("Activation domain") + tr.bind
                    maximumLength: 4
                }
                TechnicalTextFieldRow {
                    id: codeRow

                    objectName: "activationCode"
                    width: parent.width
                    visible: enabledRow.checked && !root.activated
                    label: qsTr("Activation code") + tr.bind
                    description: qsTr("Activation code") + tr.bind
                    maximumLength: 23
                }
                TechnicalButtonRow {
                    objectName: "activate"
                    width: parent.width
                    visible: enabledRow.checked && !root.activated
                    enabled: root.vamConnected && domainRow.textFieldText !== "" && codeRow.textFieldText !== ""
                    label: qsTr("Activate") + tr.bind
                    description: qsTr("Send an activation request") + tr.bind
                    buttonText: qsTr("Activate") + tr.bind
                    onClicked: {
                        root.televend.sendActivationFromQml(domainRow.textFieldText, codeRow.textFieldText)
                        guiManager.displayToast(qsTr("Activation requested") + tr.bind)
                    }
                }
                TechnicalButtonRow {
                    objectName: "deactivate"
                    width: parent.width
                    visible: enabledRow.checked && root.activated
                    label: qsTr("Deactivate") + tr.bind
                    description: qsTr("Send a deactivation request") + tr.bind
                    buttonText: qsTr("Deactivate") + tr.bind
                    onClicked: {
                        root.televend.sendFactoryResetFromQml(true)
                        guiManager.displayToast(qsTr("Deactivation requested") + tr.bind)
                    }
                }
            }
        }
    }
}
