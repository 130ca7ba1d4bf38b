import QtQuick 2.15
import com.zt 1.0
import "Components"

// The system's state as the monitoring tools read it: up time, boot reason, memory, disks, the processor and, on
// the board, the firmware of the radios. The tools refresh the values while the page is shown.
BaseView {
    id: root

    readonly property QtObject tools: typeof monitoringTools !== "undefined" ? monitoringTools : null
    readonly property bool boardPlatform: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true

    objectName: "systemStatusInfoView"
    action: MenuItem.ActionExportSytemState
    title: qsTr("System Status Info") + tr.bind
    subtitle: qsTr("Show free and df command") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        property string firmwareInfo: ""

        function start() {
            if (root.boardPlatform && typeof gGuiEnv !== "undefined" && gGuiEnv)
                firmwareInfo = gGuiEnv.firmwareInfo()
            if (root.tools)
                root.tools.startSystemInfoUpdate()
        }

        function stop() {
            if (root.tools)
                root.tools.stopSystemInfoUpdate()
        }

        implicitHeight: sections.implicitHeight + 20
        onPageShown: start()
        onPageHidden: stop()
        onPageDestruction: stop()

        Column {
            id: sections

            width: parent.width
            spacing: 15

            SystemStatusField {
                objectName: "upTimeStatus"
                width: parent.width
                headerText: qsTr("Up Time") + tr.bind
                contentText: root.tools ? root.tools.uptime : ""
            }
            SystemStatusField {
                objectName: "bootReasonStatus"
                width: parent.width
                headerText: qsTr("Boot reason") + tr.bind
                contentText: root.tools ? root.tools.bootReasonString : ""
            }
            SystemStatusField {
                objectName: "freeStatus"
                width: parent.width
                headerText: qsTr("Free") + tr.bind
                contentText: root.tools ? root.tools.memoryStatus : ""
            }
            SystemStatusField {
                objectName: "dfStatus"
                width: parent.width
                headerText: qsTr("df") + tr.bind
                contentText: root.tools ? root.tools.df : ""
            }
            SystemStatusField {
                objectName: "cpuInfoStatus"
                width: parent.width
                headerText: qsTr("CpuInfo board") + tr.bind
                contentText: root.tools ? root.tools.cpuInfo : ""
                wrapContent: false
            }
            SystemStatusField {
                objectName: "firmwareStatus"
                width: parent.width
                visible: root.boardPlatform
                headerText: qsTr("Fimware Info") + tr.bind
                contentText: page.firmwareInfo
            }
        }
    }
}
