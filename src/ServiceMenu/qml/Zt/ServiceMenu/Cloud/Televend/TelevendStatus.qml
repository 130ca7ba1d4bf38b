import QtQuick 2.15
import com.zt 1.0
import "../../Components"
import "../Common"

// What the integrated connectivity box reports: modules, versions, queues, cloud link and PID.
BaseView {
    id: root

    readonly property QtObject televend: typeof Televend !== "undefined" && Televend ? Televend : null
    readonly property color okColor: "green"
    readonly property color warningColor: "coral"
    readonly property color errorColor: "red"

    objectName: "televendStatus"
    action: MenuItem.ActionTelevendStatus
    title: qsTr("Integrated connectivity box status") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: televend === null
    availabilityCondition: televend !== null

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject box: root.televend
            readonly property bool vam: box !== null && box.vamConnected
            readonly property bool tam: box !== null && box.tamConnected

            objectName: "televendStatusBody"

            Column {
                width: parent.width
                spacing: root.vSpacing

                CloudStatusRow {
                    objectName: "vamStatus"
                    width: parent.width
                    label: qsTr("VAM status") + tr.bind
                    description: qsTr("Vending machine application module status") + tr.bind
                    text: (page.vam ? qsTr("Connected") : qsTr("Not connected")) + tr.bind
                    textColor: page.vam ? root.okColor : neutralColor
                }
                CloudStatusRow {
                    objectName: "tamStatus"
                    width: parent.width
                    label: qsTr("TAM status") + tr.bind
                    description: qsTr("Tunneling application module status") + tr.bind
                    text: (page.tam ? qsTr("Connected") : qsTr("Not connected")) + tr.bind
                    textColor: page.tam ? root.okColor : neutralColor
                }
                CloudStatusRow {
                    objectName: "vamVersion"
                    width: parent.width
                    visible: page.vam
                    label: qsTr("VAM version") + tr.bind
                    text: page.box ? (page.box.hasVamApiVersionMismatch
                                      ? qsTr("VMC: %1, ICB app: %2 (mismatch)") : qsTr("VMC: %1, ICB app: %2"))
                                     .arg(page.box.localVamApiVersion).arg(page.box.remoteVamApiVersion) + tr.bind : ""
                    textColor: page.box && page.box.hasVamApiVersionMismatch ? root.errorColor : neutralColor
                }
                CloudStatusRow {
                    objectName: "tamVersion"
                    width: parent.width
                    visible: page.tam
                    label: qsTr("TAM version") + tr.bind
                    text: page.box ? (page.box.hasTamApiVersionMismatch
                                      ? qsTr("VMC: %1, ICB app: %2 (mismatch)") : qsTr("VMC: %1, ICB app: %2"))
                                     .arg(page.box.localTamApiVersion).arg(page.box.remoteTamApiVersion) + tr.bind : ""
                    textColor: page.box && page.box.hasTamApiVersionMismatch ? root.errorColor : neutralColor
                }
                CloudStatusRow {
                    objectName: "eventsQueue"
                    width: parent.width
                    visible: page.vam
                    label: qsTr("Events queue size") + tr.bind
                    description: qsTr("Number of events waiting to be sent to the cloud") + tr.bind
                    text: page.box ? String(page.box.pendingEvents) : ""
                    textColor: page.box && page.box.pendingEvents === 0 ? root.okColor : root.warningColor
                }
                CloudStatusRow {
                    objectName: "vendsQueue"
                    width: parent.width
                    visible: page.vam
                    label: qsTr("Vends queue size") + tr.bind
                    description: qsTr("Number of vends waiting to be sent to the cloud") + tr.bind
                    text: page.box ? String(page.box.pendingVends) : ""
                    textColor: page.box && page.box.pendingVends === 0 ? root.okColor : root.warningColor
                }
                CloudStatusRow {
                    objectName: "cloudStatus"
                    width: parent.width
                    visible: page.vam
                    label: qsTr("Cloud connection status") + tr.bind
                    text: page.box ? page.box.cloudConnectionStatusString : ""
                    textColor: page.box && page.box.isCloudConnected ? root.okColor : root.warningColor
                }
                CloudStatusRow {
                    objectName: "pid"
                    width: parent.width
                    label: qsTr("PID") + tr.bind
                    text: page.box && page.box.pid !== "" ? page.box.pid : qsTr("No valid PID received") + tr.bind
                    textColor: !page.vam ? neutralColor
                                         : (page.box.pid !== "" ? root.okColor : root.warningColor)
                }
            }
        }
    }
}
