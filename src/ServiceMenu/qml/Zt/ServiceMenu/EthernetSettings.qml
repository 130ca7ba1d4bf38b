import QtQuick 2.15
import com.zt 1.0
import "Components"

// The machine's Ethernet interface: active, DHCP and the static addresses, saved through the network manager.
// A release build keeps at most one of Ethernet, Wi-Fi and the modem on.
ConfigurationView {
    id: root

    readonly property var networkManager: typeof machine !== "undefined" && machine ? machine.networkManager : null
    readonly property var modemManager: typeof machine !== "undefined" && machine ? machine.modemManager : null
    readonly property bool releaseMode: typeof isReleaseMode !== "undefined" && isReleaseMode === true

    objectName: "ethernetSettings"
    action: MenuItem.ActionEthernetSettings
    title: qsTr("Ethernet") + tr.bind

    content: TechnicalPageContent {
        id: page

        // The connection test stays hidden while the network manager's test checks nothing.
        readonly property bool connectionTestShown: false

        function init() {
            var duplicate = root.networkManager ? root.networkManager.getEthernetParametersDuplicate() : null
            if (!duplicate)
                return
            active.initialValue = duplicate.isActive
            dhcp.initialValue = duplicate.isDHCP
            ip.initialValue = duplicate.ipAddress
            mask.initialValue = duplicate.maskIpAddress
            gateway.initialValue = duplicate.gatewayIpAddress
            dns.initialValue = duplicate.dnsIpAddress
            mac.text = duplicate.macAddress
            for (var row of [active, dhcp, ip, mask, gateway, dns])
                row.reset()
            duplicate.destroy()
        }

        function refusal() {
            if (!root.releaseMode)
                return ""
            if (root.modemManager && root.modemManager.modemSettings && root.modemManager.modemSettings.isEnabled)
                return qsTr("Disable 4G modem before enabling Ethernet") + tr.bind
            if (root.networkManager && root.networkManager.isWiFiActive())
                return qsTr("Disable WiFi before enabling Ethernet") + tr.bind
            return ""
        }

        function editAddress(row, dialogTitle, message) {
            addressDialog.target = row
            addressDialog.open(dialogTitle, message, row.address)
        }

        function testConnection() {
            root.showPleaseWait()
            var tested = root.networkManager.connectionTest()
            root.hidePleaseWait()
            guiManager.displayToast(tested ? "Connection tested ok" : "Connection tested failed")
        }

        modified: active.modified || dhcp.modified || ip.modified || mask.modified || gateway.modified || dns.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var duplicate = root.networkManager ? root.networkManager.getEthernetParametersDuplicate() : null
            if (!duplicate) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            duplicate.isActive = active.checked
            duplicate.isDHCP = dhcp.checked
            duplicate.ipAddress = ip.address
            duplicate.maskIpAddress = mask.address
            duplicate.gatewayIpAddress = gateway.address
            duplicate.dnsIpAddress = dns.address
            duplicate.macAddress = mac.text
            logger.qmlEventLogParameter("Save Network settings")
            // Refused, or applied but not stored: false, lastError says why and the page keeps the edit.
            var saved = root.networkManager.setEthernetParameters(duplicate)
            duplicate.destroy()
            if (saved) {
                guiManager.serviceMenuModule.displaySaveToast(true)
                init()
            } else {
                guiManager.displayToast(root.networkManager.lastError)
            }
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
            init()
        }

        Connections {
            target: root.networkManager
            enabled: page.visible

            function onIsWorkingChanged() {
                if (root.networkManager.isWorking) {
                    root.showPleaseWait()
                    return
                }
                root.hidePleaseWait()
                if (root.networkManager.lastError !== "")
                    guiManager.displayToast(root.networkManager.lastError)
                page.init()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: active

                objectName: "ethernetActive"
                width: parent.width
                label: qsTr("ACTIVE : ") + tr.bind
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
            TechnicalCheckBoxRow {
                id: dhcp

                objectName: "ethernetDhcp"
                width: parent.width
                visible: active.checked
                label: qsTr("DHCP : ") + tr.bind
                description: qsTr("Active or inactive dhcp") + tr.bind
            }
            NetworkAddressRow {
                id: ip

                objectName: "ethernetIp"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("IP address : ") + tr.bind
                description: qsTr("Set IP address") + tr.bind
                onEditClicked: page.editAddress(ip, qsTr("IP address") + tr.bind,
                                                qsTr("Set the new machine IP address") + tr.bind)
            }
            NetworkAddressRow {
                id: mask

                objectName: "ethernetMask"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("Mask IP address : ") + tr.bind
                description: qsTr("Set mask Ip address") + tr.bind
                onEditClicked: page.editAddress(mask, qsTr("Netmask") + tr.bind,
                                                qsTr("Set the new machine netmask") + tr.bind)
            }
            NetworkAddressRow {
                id: gateway

                objectName: "ethernetGateway"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("Gateway IP address : ") + tr.bind
                description: qsTr("Set Gateway Ip address") + tr.bind
                onEditClicked: page.editAddress(gateway, qsTr("Gateway") + tr.bind,
                                                qsTr("Set the new machine Gateway address") + tr.bind)
            }
            NetworkAddressRow {
                id: dns

                objectName: "ethernetDns"
                width: parent.width
                visible: active.checked
                editable: !dhcp.checked
                label: qsTr("DNS IP address : ") + tr.bind
                description: qsTr("Set DNS Ip address") + tr.bind
                onEditClicked: page.editAddress(dns, qsTr("DNS") + tr.bind,
                                                qsTr("Set the new machine DNS address") + tr.bind)
            }
            TechnicalLabelTextRow {
                id: mac

                objectName: "ethernetMac"
                width: parent.width
                visible: active.checked
                label: qsTr("Mac address : ") + tr.bind
                description: qsTr("Mac addres") + tr.bind
            }
            TechnicalButtonRow {
                objectName: "ethernetTest"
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

            valueRefusal: qsTr("Not valid value") + tr.bind
            emptyRefusal: qsTr("All text are not correctly filled") + tr.bind
            onAccepted: {
                if (target)
                    target.address = address
            }
        }
    }
}
