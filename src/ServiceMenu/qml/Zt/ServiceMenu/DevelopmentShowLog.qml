import QtQuick 2.15
import com.zt 1.0
import "Components"

// The application log as text, read again each time the page is shown. The page is as tall as the text.
BaseView {
    id: root

    objectName: "developmentShowLog"
    action: MenuItem.ActionShowLog
    title: qsTr("Show log") + tr.bind
    subtitle: qsTr("Show System log") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        property string logText: ""

        implicitHeight: logLabel.implicitHeight + 20
        onPageShown: logText = typeof logger !== "undefined" && logger ? logger.logContent() : ""

        Text {
            id: logLabel

            objectName: "logText"
            width: parent.width
            text: page.logText
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 14
            color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                   ? techStyle.darkColor1 : "black"
        }
    }
}
