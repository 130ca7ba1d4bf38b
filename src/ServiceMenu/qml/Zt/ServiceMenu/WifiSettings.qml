import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// The machine's Wi-Fi: active, the network (chosen from a scan or typed), its encryption and credentials, DHCP
// and the static addresses, saved through the network manager. The manager's periodic link check pauses while
// the page is shown. A release build keeps at most one of Ethernet, Wi-Fi and the modem on.
ConfigurationView {
    id: root

    readonly property var networkManager: typeof machine !== "undefined" && machine ? machine.networkManager : null
    readonly property var modemManager: typeof machine !== "undefined" && machine ? machine.modemManager : null
    readonly property bool releaseMode: typeof isReleaseMode !== "undefined" && isReleaseMode === true

    objectName: "wifiSettings"
    action: MenuItem.ActionWifiSettings
    title: qsTr("Wifi") + tr.bind

    content: TechnicalPageContent {
        id: page

        // The connection test stays hidden while the network manager's test checks nothing.
        readonly property bool connectionTestShown: false
        readonly property var encryptions: root.networkManager ? root.networkManager.encryptionMethodList : []
        readonly property var authentications: root.networkManager ? root.networkManager.authenticationList : []
        readonly property var innerAuthentications: root.networkManager ? root.networkManager.innerAuthenticationList
                                                                         : []
        readonly property int encryption: encryptionRow.currentIndex < 0 ? AccessPoint.None : encryptionRow.currentIndex
        readonly property bool enterprise: encryption === AccessPoint.WPAenterprise
        // The network stored, for the connection messages.
        property string storedSsid: ""

        function init() {
            if (!root.networkManager)
                return
            var duplicate = root.networkManager.getWifiParametersDuplicate()
            if (!duplicate)
                return
            active.initialValue = duplicate.isActive
            storedSsid = duplicate.SSID
            ssid.initialValue = duplicate.SSID
            encryptionRow.initialValue = encryptions[duplicate.encryptionMethod] || ""
            authenticationRow.initialValue = authentications[duplicate.authentication] || ""
            innerAuthenticationRow.initialValue = innerAuthentications[duplicate.innerAuthentication] || ""
            username.initialValue = duplicate.username
            password.initialValue = duplicate.pass
            dhcp.initialValue = duplicate.isDHCP
            ip.initialValue = duplicate.ipAddress
            mask.initialValue = duplicate.maskIpAddress
            gateway.initialValue = duplicate.gatewayIpAddress
            dns.initialValue = duplicate.dnsIpAddress
            for (var row of [active, ssid, encryptionRow, authenticationRow, innerAuthenticationRow, username, password,
                             dhcp, ip, mask, gateway, dns])
                row.reset()
            duplicate.destroy()
            updateMac()
        }

        function updateMac() {
            mac.text = root.networkManager ? root.networkManager.updateWiFiMAC() : ""
        }

        function refusal() {
            if (!root.releaseMode)
                return ""
            if (root.modemManager && root.modemManager.modemSettings && root.modemManager.modemSettings.isEnabled)
                return qsTr("Disable 4G modem before enabling WiFi") + tr.bind
            if (root.networkManager && root.networkManager.isEthernetActive())
                return qsTr("Disable Ethernet before enabling WiFi") + tr.bind
            return ""
        }

        // The first rule the fields break, empty when they may be saved.
        function invalidity() {
            if (!active.checked)
                return ""
            var name = ssid.textFieldText
            var pass = password.textFieldText
            if (encryption !== AccessPoint.None && (name.length < 1 || name.length > 32))
                return qsTr("SSID length must be 1-32 characters") + tr.bind
            if (enterprise && username.textFieldText === "")
                return qsTr("Please insert username") + tr.bind
            if (encryption !== AccessPoint.None && pass === "")
                return qsTr("Please insert password") + tr.bind
            if (encryption === AccessPoint.WEP && pass.length !== 5 && pass.length !== 13)
                return qsTr("WEP password length must be 5 or 13 characters") + tr.bind
            if ((encryption === AccessPoint.WPApersonal || enterprise) && (pass.length < 8 || pass.length > 63))
                return qsTr("WPA password length must be 8-63 characters") + tr.bind
            return ""
        }

        function editAddress(row, dialogTitle, message) {
            addressDialog.target = row
            addressDialog.open(dialogTitle, message, row.address)
        }

        function scan() {
            root.showPleaseWait()
            var scanned = root.networkManager.scanWifiNetworks()
            root.hidePleaseWait()
            if (!scanned) {
                guiManager.displayToast(root.networkManager.lastError)
                return
            }
            if (typeof globalStringListDialog === "undefined" || !globalStringListDialog)
                return
            var names = []
            var points = root.networkManager.availableAPs
            for (var i = 0; i < points.length; ++i)
                names.push(points[i].name)
            globalStringListDialog.title = qsTr("Available SSIDs") + tr.bind
            globalStringListDialog.model = names
            globalStringListDialog.selectedIndex = -1
            globalStringListDialog.target = accessPointChoice
            globalStringListDialog.show()
        }

        function testConnection() {
            root.showPleaseWait()
            var tested = root.networkManager.connectionTest()
            root.hidePleaseWait()
            guiManager.displayToast(tested ? "Connection tested successful" : "Connection tested failed")
        }

        modified: active.modified || ssid.modified || encryptionRow.modified || authenticationRow.modified
                  || innerAuthenticationRow.modified || username.modified || password.modified || dhcp.modified
                  || ip.modified || mask.modified || gateway.modified || dns.modified

        onPageShown: {
            init()
            if (root.networkManager)
                root.networkManager.stopChecking()
        }
        onPageHidden: {
            if (root.networkManager)
                root.networkManager.startChecking()
        }
        onPageCompleted: {
            init()
            if (root.networkManager)
                root.networkManager.stopChecking()
        }
        onSave: {
            var refused = invalidity()
            if (refused !== "") {
                guiManager.displayToast(refused)
                return
            }
            var duplicate = root.networkManager ? root.networkManager.getWifiParametersDuplicate() : null
            if (!duplicate) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            duplicate.isActive = active.checked
            duplicate.SSID = ssid.textFieldText
            duplicate.encryptionMethod = encryption
            duplicate.authentication = Math.max(0, authenticationRow.currentIndex)
            duplicate.innerAuthentication = Math.max(0, innerAuthenticationRow.currentIndex)
            duplicate.username = username.textFieldText
            duplicate.pass = password.textFieldText
            duplicate.isDHCP = dhcp.checked
            duplicate.ipAddress = ip.address
            duplicate.maskIpAddress = mask.address
            duplicate.gatewayIpAddress = gateway.address
            duplicate.dnsIpAddress = dns.address
            duplicate.macAddress = mac.text
            logger.qmlEventLogParameter("Save Network settings")
            // Refused, or applied but not stored: false, lastError says why and the page keeps the edit.
            var saved = root.networkManager.setWifiParameters(duplicate, true)
            duplicate.destroy()
            if (saved) {
                guiManager.displayToast(active.checked ? qsTr("Save Complete, attempting connection") + tr.bind
                                                       : qsTr("Save Complete") + tr.bind)
                init()
            } else {
                guiManager.displayToast(root.networkManager.lastError)
            }
            root.networkManager.startChecking()
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
            init()
        }

        Connections {
            target: root.networkManager
            enabled: page.visible

            function onWifiConnectionStatusChanged() {
                var manager = root.networkManager
                if (manager.wifiConnectionStatus === NetworkManager.Connected)
                    guiManager.displayToast(qsTr("Connection to '%1' successful").arg(page.storedSsid)
                                            + tr.bind)
                else
                    guiManager.displayToast(manager.lastError)
                if (!page.modified)
                    page.init()
            }
        }

        QtObject {
            id: accessPointChoice

            function onItemSelected(index, label) {
                var points = root.networkManager ? root.networkManager.availableAPs : []
                globalStringListDialog.close()
                if (index < 0 || index >= points.length)
                    return
                ssid.textField.text = points[index].name
                encryptionRow.currentIndex = points[index].encryptionMethod
                password.textField.text = ""
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: active

                objectName: "wifiActive"
                width: parent.width
                label: qsTr("ACTIVE") + " :" + tr.bind
                description: qsTr("Active or inactive internet") + tr.bind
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
                id: ssid

                objectName: "wifiSsid"
                width: parent.width
                visible: active.checked
                label: qsTr("SSID") + " :" + tr.bind
                description: qsTr("Choose from available networs") + tr.bind
                textField.anchors.rightMargin: 65

                ZTImageButton {
                    objectName: "wifiScan"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 50
                    height: 50
                    source: "qrc:/Zt/ServiceMenu/edit_icon.png"
                    onClicked: page.scan()
                }
            }
            TechnicalComboBoxWithDialogRow {
                id: encryptionRow

                objectName: "wifiEncryption"
                width: parent.width
                visible: active.checked
                label: qsTr("Encryption") + " :" + tr.bind
                dialogTitle: qsTr("Choose encryption method") + tr.bind
                model: page.encryptions
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalComboBoxWithDialogRow {
                id: authenticationRow

                objectName: "wifiAuthentication"
                width: parent.width
                visible: active.checked && page.enterprise
                label: qsTr("Authenticatication") + " :" + tr.bind
                dialogTitle: qsTr("Choose authentication method") + tr.bind
                model: page.authentications
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalComboBoxWithDialogRow {
                id: innerAuthenticationRow

                objectName: "wifiInnerAuthentication"
                width: parent.width
                visible: active.checked && page.enterprise && authenticationRow.currentIndex === AccessPoint.PEAP
                label: qsTr("Inner authenticatication") + " :" + tr.bind
                dialogTitle: qsTr("Choose inner authentication method") + tr.bind
                model: page.innerAuthentications
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalTextFieldRow {
                id: username

                objectName: "wifiUsername"
                width: parent.width
                visible: active.checked && page.enterprise
                label: qsTr("Username") + " :" + tr.bind
            }
            TechnicalTextFieldRow {
                id: password

                objectName: "wifiPassword"
                width: parent.width
                visible: active.checked && page.encryption !== AccessPoint.None
                label: qsTr("Pass") + " :" + tr.bind
                description: qsTr("Passphrase") + tr.bind
                echoMode: showPassword.checked ? TextInput.Normal : TextInput.Password
            }
            TechnicalCheckBoxRow {
                id: showPassword

                objectName: "wifiShowPassword"
                width: parent.width
                visible: password.visible
                label: qsTr("Show password") + tr.bind
                description: qsTr("Show password or not") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: dhcp

                objectName: "wifiDhcp"
                width: parent.width
                visible: active.checked
                label: qsTr("DHCP") + " :" + tr.bind
            }
            NetworkAddressRow {
                id: ip

                objectName: "wifiIp"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("IP address") + " :" + tr.bind
                onEditClicked: page.editAddress(ip, qsTr("IP address") + tr.bind,
                                                qsTr("Set the new machine IP address") + tr.bind)
            }
            NetworkAddressRow {
                id: mask

                objectName: "wifiMask"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("Mask IP address : ") + tr.bind
                onEditClicked: page.editAddress(mask, qsTr("Netmask") + tr.bind,
                                                qsTr("Set the new machine netmask") + tr.bind)
            }
            NetworkAddressRow {
                id: gateway

                objectName: "wifiGateway"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("Gateway IP address : ") + tr.bind
                onEditClicked: page.editAddress(gateway, qsTr("Gateway") + tr.bind,
                                                qsTr("Set the new machine Gateway address") + tr.bind)
            }
            NetworkAddressRow {
                id: dns

                objectName: "wifiDns"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("DNS IP address : ") + tr.bind
                onEditClicked: page.editAddress(dns, qsTr("DNS") + tr.bind,
                                                qsTr("Set the new machine DNS address") + tr.bind)
            }
            TechnicalLabelTextRow {
                id: mac

                objectName: "wifiMac"
                width: parent.width
                visible: active.checked
                label: qsTr("Mac address") + " :" + tr.bind
            }
            TechnicalButtonRow {
                objectName: "wifiTest"
                width: parent.width
                visible: page.connectionTestShown
                enabled: active.checked
                label: qsTr("Test connection") + tr.bind
                buttonText: qsTr("Test now") + tr.bind
                onClicked: page.testConnection()
            }
        }

        NetworkAddressDialog {
            id: addressDialog

            property var target: null

            valueRefusal: qsTr("IP block should be a number between 0 and 255") + tr.bind
            emptyRefusal: qsTr("All blocks must be filled") + tr.bind
            onAccepted: {
                if (target)
                    target.address = address
            }
        }
    }
}
