import QtQuick 2.15
import com.zt 1.0
import "Components"

// The kernel log as text; the monitoring tools follow it while the page is shown. The page is as tall as the text.
BaseView {
    id: root

    readonly property QtObject tools: typeof monitoringTools !== "undefined" ? monitoringTools : null

    objectName: "developmentShowDMesg"
    action: MenuItem.ActionShowDMesg
    title: qsTr("Show dmesg") + tr.bind
    subtitle: qsTr("Show System dmesg command") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        implicitHeight: dmesgLabel.implicitHeight + 20
        onPageShown: {
            if (root.tools)
                root.tools.startDMesgMonitoring()
        }
        onPageHidden: {
            if (root.tools)
                root.tools.stopDMesgMonitoring()
        }
        onPageDestruction: {
            if (root.tools)
                root.tools.stopDMesgMonitoring()
        }

        Text {
            id: dmesgLabel

            objectName: "dmesgText"
            width: parent.width
            text: root.tools ? root.tools.dmesg : ""
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 14
            color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                   ? techStyle.darkColor1 : "black"
        }
    }
}
