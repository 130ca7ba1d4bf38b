import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The e-mail account: the switch, the sender, the SMTP server (with the provider presets) and the recipients.
// The SMTP fields stay in the page until Save; recipient edits go to the settings at once and Discard undoes them.
// The password is masked unless asked otherwise and never written to a log.
ConfigurationView {
    id: root

    // The providers' SMTP servers of the presets and the examples of the validation toasts.
    property string gmailSmtpServer: "smtp.gmail.com"
    property string yahooSmtpServer: "smtp.mail.yahoo.com"
    property string exampleSmtpAddress: "smtp.example.com"
    property string exampleSmtpUser: "user@example.com"
    readonly property int presetPort: 465
    // The settings' preset indexes (the page's own name hides the settings type's).
    readonly property int presetCustom: 0
    readonly property int presetGmail: 1
    readonly property int presetYahoo: 2
    readonly property int maxRecipients: 5

    readonly property var general: currentConfig && currentConfig.emailSettings
                                   ? currentConfig.emailSettings.emailGeneralSettings : null

    // The server of a provider preset; empty for Custom and for an index outside the presets.
    function presetServer(index) {
        if (index === root.presetGmail)
            return gmailSmtpServer
        if (index === root.presetYahoo)
            return yahooSmtpServer
        return ""
    }

    objectName: "emailGeneralSettings"
    action: MenuItem.ActionEmailGeneralSettings
    title: qsTr("Settings") + tr.bind
    subtitle: qsTr("Email settings") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var general: root.general
        readonly property var fieldRows: [activeRow, senderRow, presetRow, smtpAddressRow, smtpPortRow, authRow,
            smtpUserRow, passwordRow, secureRow]

        function toast(text) {
            guiManager.displayToast(text)
        }

        function init() {
            var settings = general
            if (!settings)
                return
            activeRow.initialValue = settings.isEmailActive
            senderRow.initialValue = settings.senderAddress
            presetRow.initialValue = settings.presetList[settings.preset] !== undefined
                    ? settings.presetList[settings.preset] : ""
            smtpAddressRow.initialValue = settings.smtpAddress
            smtpPortRow.initialValue = settings.smtpPort
            authRow.initialValue = settings.isAuthRequested
            smtpUserRow.initialValue = settings.smtpUser
            passwordRow.initialValue = settings.smtpPassword
            secureRow.initialValue = settings.isSMTPSecure
            for (var row of fieldRows)
                row.reset()
            showPasswordRow.checked = false
            settings.checkRecipientList()
        }

        // Fills in a provider's four values; Custom changes nothing.
        function loadPreset(index) {
            if (index === root.presetCustom)
                return
            if (index !== root.presetGmail && index !== root.presetYahoo) {
                logger.qmlEventLogParameter("Error: Selected a not handled case in loadPreset: " + index)
                return
            }
            smtpAddressRow.textFieldText = root.presetServer(index)
            smtpPortRow.value = root.presetPort
            authRow.checked = true
            secureRow.checked = true
        }

        function matchesPreset(index) {
            return smtpAddressRow.textFieldText === root.presetServer(index) && smtpPortRow.value === root.presetPort
                    && authRow.checked && secureRow.checked
        }

        // The preset the four server values amount to.
        function alignPreset() {
            var index = presetRow.currentIndex
            if (index === root.presetCustom) {
                for (var preset of [root.presetGmail, root.presetYahoo]) {
                    if (matchesPreset(preset)) {
                        presetRow.currentIndex = preset
                        return
                    }
                }
            } else if (index === root.presetGmail || index === root.presetYahoo) {
                if (!matchesPreset(index))
                    presetRow.currentIndex = root.presetCustom
            } else {
                logger.qmlEventLogParameter("Error: Selected a not handled case in alignPreset: " + index)
            }
        }

        function recipientChanged() {
            general.checkRecipientList()
        }

        function sendTestEmail() {
            if (modified) {
                toast(qsTr("Please save current settings before testing") + tr.bind)
                return
            }
            var sent = machine.emailManager.sendTestEmail()
            toast(sent ? qsTr("Email sent with success") + tr.bind : qsTr("Email sending failed") + tr.bind)
        }

        modified: {
            if (!general)
                return false
            for (var row of fieldRows) {
                if (row.modified)
                    return true
            }
            return !general.areRecipientsAsInit
        }

        onPageCompleted: init()
        onPageShown: init()
        onSave: {
            var settings = general
            if (!settings) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            logger.qmlEventLogParameter("Save Email alert settings")
            var invalidRecipient = settings.findInvalidRecipient()
            if (invalidRecipient !== "") {
                toast(invalidRecipient)
                return
            }
            if (!settings.isAValidEmailAddress(smtpUserRow.textFieldText)) {
                toast(qsTr("SMTP User not valid:") + "\n" + smtpUserRow.textFieldText)
                return
            }
            if (!settings.isSenderDisplayedValid(senderRow.textFieldText)) {
                toast(qsTr("Machine sender can't contains:\n") + settings.invalidSenderCharacters())
                return
            }
            if (!settings.isAValidIPAddress(smtpAddressRow.textFieldText)) {
                toast(qsTr("SMTP address not valid:") + "\n" + smtpAddressRow.textFieldText)
                return
            }
            var previous = [settings.isEmailActive, settings.senderAddress, settings.preset, settings.smtpAddress,
                            settings.smtpPort, settings.isAuthRequested, settings.smtpUser, settings.smtpPassword,
                            settings.isSMTPSecure]
            settings.isEmailActive = activeRow.checked
            settings.senderAddress = senderRow.textFieldText
            settings.preset = Math.max(presetRow.currentIndex, 0)
            settings.smtpAddress = smtpAddressRow.textFieldText
            settings.smtpPort = smtpPortRow.value
            settings.isAuthRequested = authRow.checked
            settings.smtpUser = smtpUserRow.textFieldText
            settings.smtpPassword = passwordRow.textFieldText
            settings.isSMTPSecure = secureRow.checked
            var saved = settings.saveAll()
            if (!saved) {
                settings.isEmailActive = previous[0]
                settings.senderAddress = previous[1]
                settings.preset = previous[2]
                settings.smtpAddress = previous[3]
                settings.smtpPort = previous[4]
                settings.isAuthRequested = previous[5]
                settings.smtpUser = previous[6]
                settings.smtpPassword = previous[7]
                settings.isSMTPSecure = previous[8]
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (saved)
                init()
        }
        onDiscard: {
            if (general)
                general.restoreRecipients()
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalButtonRow {
                objectName: "testSettings"
                width: parent.width
                label: qsTr("Test settings") + tr.bind
                description: qsTr("Test settings sending an email") + tr.bind
                buttonText: qsTr("Send email") + tr.bind
                onClicked: page.sendTestEmail()
            }
            TechnicalCheckBoxRow {
                id: activeRow

                objectName: "emailActive"
                width: parent.width
                label: qsTr("Global On/Off") + " :" + tr.bind
                description: qsTr("enable/disable email sending") + tr.bind
            }
            Column {
                objectName: "emailAccount"
                width: parent.width
                spacing: root.vSpacing
                visible: activeRow.checked

                TechnicalTextFieldRow {
                    id: senderRow

                    objectName: "senderAddress"
                    width: parent.width
                    maximumLength: 52
                    keyboardTitle: label
                    label: qsTr("Displayed sender:") + tr.bind
                    description: qsTr("the name of the sender that will be displayed in the received email, for example: 'Vending Machine'") + tr.bind
                    onTextChangedByUserInRow: {
                        if (page.general && !page.general.isSenderDisplayedValid(textFieldText))
                            page.toast(qsTr("Displayed sender can't contains:\n") + page.general.invalidSenderCharacters())
                    }
                }
                TechnicalComboBoxWithDialogRow {
                    id: presetRow

                    objectName: "preset"
                    width: parent.width
                    model: page.general ? page.general.presetList : []
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    dialogTitle: qsTr("Choose a preset") + tr.bind
                    label: qsTr("Preset") + " :" + tr.bind
                    description: qsTr("Select a custom config or a preconfigured settings") + tr.bind
                    onSelectionChangedByUser: page.loadPreset(index)
                }
                TechnicalTextFieldRow {
                    id: smtpAddressRow

                    objectName: "smtpAddress"
                    width: parent.width
                    maximumLength: 52
                    keyboardTitle: label
                    label: qsTr("SMTP address:") + tr.bind
                    description: qsTr("Address of SMTP server") + tr.bind
                    onTextChangedByUserInRow: {
                        if (page.general && !page.general.isAValidIPAddress(textFieldText))
                            page.toast(qsTr("SMTP address is not valid. A valid example is:") + "\n" + root.exampleSmtpAddress)
                        page.alignPreset()
                    }
                }
                TechnicalPickerWithKeypadRow {
                    id: smtpPortRow

                    objectName: "smtpPort"
                    width: parent.width
                    min: 1
                    max: 65535
                    keypadTitle: label
                    label: qsTr("SMTP port:") + tr.bind
                    description: qsTr("Set port for SMTP server (typically 25 SMTP and 465 for SMTPS") + tr.bind
                    onValueChangedByUser: page.alignPreset()
                }
                TechnicalTextFieldRow {
                    id: smtpUserRow

                    objectName: "smtpUser"
                    width: parent.width
                    maximumLength: 52
                    keyboardTitle: label
                    label: qsTr("SMTP user:") + tr.bind
                    description: qsTr("sender email address") + tr.bind
                    onTextChangedByUserInRow: {
                        if (page.general && !page.general.isAValidEmailAddress(textFieldText))
                            page.toast(qsTr("SMTP User is not valid. A valid example is:") + "\n" + root.exampleSmtpUser)
                    }
                }
                TechnicalCheckBoxRow {
                    id: authRow

                    objectName: "authRequested"
                    width: parent.width
                    label: qsTr("Authentication requested:") + tr.bind
                    description: qsTr("enable/disable password requested for authentication") + tr.bind
                    onCheckedChangedByUser: page.alignPreset()
                }
                TechnicalTextFieldRow {
                    id: passwordRow

                    objectName: "smtpPassword"
                    width: parent.width
                    visible: authRow.checked
                    maximumLength: 24
                    echoMode: showPasswordRow.checked ? TextInput.Normal : TextInput.Password
                    keyboardTitle: label
                    label: qsTr("SMTP password:") + tr.bind
                    description: qsTr("SMTP password for authentication") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: showPasswordRow

                    objectName: "showPassword"
                    width: parent.width
                    visible: authRow.checked
                    label: qsTr("Show password:") + tr.bind
                    description: qsTr("Show password or not") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: secureRow

                    objectName: "smtpSecure"
                    width: parent.width
                    label: qsTr("SMTPS (SMTP Secure):") + tr.bind
                    description: qsTr("enable/disable SMTPS") + tr.bind
                    onCheckedChangedByUser: page.alignPreset()
                }
                EmailRecipientTable {
                    objectName: "recipientTable"
                    width: parent.width
                    general: page.general
                    maxRecipients: root.maxRecipients
                    onRecipientChanged: page.recipientChanged()
                    onInvalidAddress: page.toast(qsTr("Last email address inserted is not valid") + tr.bind)
                }
            }
        }
    }
}
