import QtQuick 2.15
import com.zt 1.0
import "Components"

// The machine's 3G/4G modem: active, SIM PIN, APN and its account, the modem's status and the registered
// operator with the signal quality. The modem is checked more often while the page is shown.
ConfigurationView {
    id: root

    readonly property var networkManager: typeof machine !== "undefined" && machine ? machine.networkManager : null
    readonly property var modemManager: typeof machine !== "undefined" && machine ? machine.modemManager : null
    readonly property var modemSettings: modemManager ? modemManager.modemSettings : null
    readonly property bool releaseMode: typeof isReleaseMode !== "undefined" && isReleaseMode === true

    // The bars of the signal quality for an RSSI (99: unknown).
    function signalBars(rssi) {
        if (rssi === 99)
            return 0
        if (rssi <= 7)
            return 1
        if (rssi <= 12)
            return 2
        if (rssi <= 17)
            return 3
        if (rssi <= 21)
            return 4
        return 5
    }

    objectName: "modemSettings"
    action: MenuItem.ActionModemSettings
    title: qsTr("4G modem") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property int rssi: root.modemManager ? root.modemManager.rssi : 99

        function init() {
            var settings = root.modemSettings
            if (!settings)
                return
            active.initialValue = settings.isEnabled
            pin.initialValue = settings.pin
            apn.initialValue = settings.apn
            user.initialValue = settings.user
            password.initialValue = settings.password
            for (var row of [active, pin, apn, user, password])
                row.reset()
        }

        function refusal() {
            if (!root.hasConfiguration && !root.releaseMode)
                return qsTr("4G is not available on this current version system") + tr.bind
            if (!root.releaseMode)
                return ""
            if (root.networkManager && root.networkManager.isWiFiActive())
                return qsTr("Disable WiFi before enabling 4G") + tr.bind
            if (root.networkManager && root.networkManager.isEthernetActive())
                return qsTr("Disable Ethernet before enabling 4G") + tr.bind
            return ""
        }

        modified: active.modified || pin.modified || apn.modified || user.modified || password.modified

        onPageShown: {
            init()
            if (root.modemManager)
                root.modemManager.increase3GCheckFreq()
        }
        onPageHidden: {
            if (root.modemManager)
                root.modemManager.decrease3GCheckFreq()
        }
        onPageCompleted: init()
        onSave: {
            var settings = root.modemSettings
            if (!settings) {
                guiManager.displayToast(qsTr("Error: 4G settings not saved.") + tr.bind)
                return
            }
            if (pin.textFieldText.length !== 0 && pin.textFieldText.length !== 4) {
                guiManager.displayToast(qsTr("PIN must be composed of 4 digits or empty") + tr.bind)
                return
            }
            // Roaming is not shown here: it is written back as it is.
            var roaming = settings.roaming
            settings.isEnabled = active.checked
            settings.pin = pin.textFieldText
            settings.apn = apn.textFieldText
            settings.user = user.textFieldText
            settings.password = password.textFieldText
            settings.roaming = roaming
            logger.qmlEventLogParameter("Save 4G settings")
            guiManager.displayToast(root.modemManager.save() ? qsTr("Save Complete") + tr.bind
                                                             : qsTr("Error: 4G settings not saved.") + tr.bind)
            init()
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
            init()
        }

        Connections {
            target: root.modemManager
            enabled: page.visible

            function onLastInfoChanged() {
                guiManager.displayToast(root.modemManager.lastInfo)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: active

                objectName: "modemActive"
                width: parent.width
                label: qsTr("ACTIVE : ") + tr.bind
                description: qsTr("Enable or diable 4G") + tr.bind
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
            TechnicalTextFieldRow {
                id: pin

                objectName: "modemPin"
                width: parent.width
                visible: active.checked
                label: qsTr("PIN : ") + tr.bind
                description: qsTr("PIN to unlock sim (if necessary)") + tr.bind
                isDecimalKeyboard: true
                maximumLength: 4
                keyboardTitle: label
            }
            TechnicalTextFieldRow {
                id: apn

                objectName: "modemApn"
                width: parent.width
                visible: active.checked
                label: qsTr("APN : ") + tr.bind
                description: qsTr("APN (Access Point Name)") + tr.bind
                keyboardTitle: label
            }
            TechnicalTextFieldRow {
                id: user

                objectName: "modemUser"
                width: parent.width
                visible: active.checked
                label: qsTr("Username : ") + tr.bind
                description: qsTr("Username for APN (not mandatory)") + tr.bind
                keyboardTitle: label
            }
            TechnicalTextFieldRow {
                id: password

                objectName: "modemPassword"
                width: parent.width
                visible: active.checked
                label: qsTr("Password : ") + tr.bind
                description: qsTr("Password for APN (not mandatory)") + tr.bind
                keyboardTitle: label
                // Shown while typed, masked otherwise unless asked for.
                echoMode: showPassword.checked || textField.editing ? TextInput.Normal : TextInput.Password
            }
            TechnicalCheckBoxRow {
                id: showPassword

                objectName: "modemShowPassword"
                width: parent.width
                visible: active.checked
                label: qsTr("Show password") + tr.bind
                onVisibleChanged: checked = false
            }
            TechnicalButtonRow {
                objectName: "modemStatus"
                width: parent.width
                visible: active.checked
                label: qsTr("Status : ") + tr.bind
                description: qsTr("Show the current 4G status") + tr.bind
                buttonText: qsTr("Show status") + tr.bind
                onClicked: guiManager.displayToast(root.modemManager ? root.modemManager.lastInfo : "")
            }
            TechnicalLabelTextRow {
                id: network

                objectName: "modemNetwork"
                width: parent.width
                visible: active.checked
                label: qsTr("Network :") + tr.bind
                description: qsTr("Registered network operator") + tr.bind
                text: !root.modemManager || page.rssi === 99
                      ? qsTr("Not available") + tr.bind
                      : root.modemManager.plmn + " - dB: " + page.rssi
                        + (root.modemManager.isRoaming ? " - Roaming" : "")
            }
            Image {
                objectName: "modemSignal"
                readonly property int bars: root.signalBars(page.rssi)

                anchors.right: parent.right
                visible: active.checked && bars > 0
                source: "qrc:/Zt/ServiceMenu/images/modem_3G/quality3g_" + bars + "on5.png"
            }
        }
    }
}
