import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "../Cloud/Common"

// Whether Orbix runs, its versions, and what on the machine keeps it from working.
BaseView {
    id: root

    readonly property QtObject orbix: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property QtObject televend: typeof Televend !== "undefined" && Televend ? Televend : null
    readonly property color warningColor: "coral"

    objectName: "orbixStatus"
    action: MenuItem.ActionOrbixStatus
    title: qsTr("Orbix status") + tr.bind
    subtitle: qsTr("Orbix global status view") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: orbix === null
    availabilityCondition: orbix !== null

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject network: typeof machine !== "undefined" && machine ? machine.networkManager : null
            readonly property bool active: root.orbix !== null && root.orbix.active
            readonly property bool televendEnabled: root.televend !== null && root.televend.enabled
            property bool ethernetActive: false
            property string ethernetAddress: ""
            readonly property var warnings: {
                var list = []
                if (!active)
                    return list
                if (network && network.firewallIsActive)
                    list.push(qsTr("Firewall should be disabled when using Orbix!") + tr.bind)
                if (!ethernetActive && !televendEnabled)
                    list.push(qsTr("Ethernet should be active when using Orbix!") + tr.bind)
                if (ethernetActive && ethernetAddress !== "192.168.0.10" && !televendEnabled)
                    list.push(qsTr("IP address should be set to 192.168.0.10 when using Orbix!") + tr.bind)
                if (!root.orbix.networkAvailable)
                    list.push(qsTr("Connection to the Televend box is currently not working correctly!") + tr.bind)
                return list
            }

            function readEthernet() {
                var parameters = network ? network.getEthernetParametersDuplicate() : null
                ethernetActive = parameters !== null && parameters.isActive
                ethernetAddress = parameters !== null ? parameters.ipAddress : ""
                // The manager hands over a copy: ours to free.
                if (parameters !== null)
                    parameters.destroy()
            }

            objectName: "orbixStatusBody"
            onPageShown: readEthernet()
            onPageCompleted: readEthernet()

            Column {
                width: parent.width
                spacing: root.vSpacing

                CloudStatusRow {
                    objectName: "orbixRunning"
                    width: parent.width
                    label: qsTr("Status") + tr.bind
                    text: (page.active ? qsTr("Running") : qsTr("Stopped")) + tr.bind
                }
                CloudStatusRow {
                    objectName: "orbixLibraryVersion"
                    width: parent.width
                    label: qsTr("Library version") + tr.bind
                    description: qsTr("Version of the machine-side implementation of Orbix.") + tr.bind
                    text: root.orbix ? root.orbix.libraryVersion : ""
                }
                CloudStatusRow {
                    objectName: "orbixProtocol"
                    width: parent.width
                    label: qsTr("Supported protocol") + tr.bind
                    description: qsTr("Identifier of the supported Orbix protocol version.") + tr.bind
                    text: root.orbix ? root.orbix.protocolVersion : ""
                }
                Text {
                    objectName: "orbixWarningCount"
                    width: parent.width
                    visible: page.warnings.length !== 0
                    color: root.warningColor
                    font.pixelSize: 22
                    text: qsTr("%1 Warning(s)").arg(page.warnings.length) + tr.bind
                }
                Repeater {
                    objectName: "orbixWarnings"
                    model: page.warnings

                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        color: root.warningColor
                        font.pixelSize: 20
                        text: modelData
                    }
                }
            }
        }
    }
}
