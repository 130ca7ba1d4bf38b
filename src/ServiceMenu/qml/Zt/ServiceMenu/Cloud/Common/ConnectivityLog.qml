import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../../Components"

// One page of a cloud service's connectivity log: the service loads the asked page into its networkLog text.
// Hidden while the service's object is not published.
BaseView {
    id: root

    // The service's QML object (networkLog, linesPerLogPage, updateNetworkLog(page)); null while absent.
    property QtObject targetObject: null

    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: targetObject === null
    availabilityCondition: targetObject !== null

    content: Component {
        TechnicalPageContent {
            id: page

            property int pageNumber: 0
            readonly property string logText: root.targetObject && root.targetObject.networkLog
                                              ? root.targetObject.networkLog : ""
            readonly property int lineCount: {
                if (logText.length === 0)
                    return 0
                var text = logText.charAt(logText.length - 1) === "\n" ? logText.slice(0, -1) : logText
                return text.split("\n").length
            }
            readonly property bool fullPage: root.targetObject !== null && lineCount > 0
                                             && lineCount === root.targetObject.linesPerLogPage

            function refresh() {
                root.showPleaseWait()
                refreshTimer.restart()
            }

            function showPage(number) {
                pageNumber = number
                refresh()
            }

            objectName: "connectivityLogBody"
            onPageShown: showPage(0)

            Timer {
                id: refreshTimer

                interval: 10
                onTriggered: {
                    if (root.targetObject)
                        root.targetObject.updateNetworkLog(page.pageNumber)
                    root.hidePleaseWait()
                }
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Row {
                    width: parent.width
                    height: 60
                    spacing: 10

                    TechnicalButton {
                        objectName: "previousLogPage"
                        width: (parent.width - 20) / 3
                        height: parent.height
                        text: qsTr("← Previous page") + tr.bind
                        enabled: page.pageNumber !== 0
                        onClicked: page.showPage(page.pageNumber - 1)
                    }
                    TechnicalButton {
                        objectName: "reloadLogPage"
                        width: (parent.width - 20) / 3
                        height: parent.height
                        text: qsTr("Reload page %1").arg(page.pageNumber + 1) + tr.bind
                        onClicked: page.refresh()
                    }
                    TechnicalButton {
                        objectName: "nextLogPage"
                        width: (parent.width - 20) / 3
                        height: parent.height
                        text: qsTr("Next page →") + tr.bind
                        enabled: page.fullPage
                        onClicked: page.showPage(page.pageNumber + 1)
                    }
                }
                Flickable {
                    id: logArea

                    width: parent.width
                    height: Math.max(200, (root.pageArea ? root.pageArea.height : 600) - 80)
                    contentHeight: logLabel.implicitHeight
                    clip: true

                    Text {
                        id: logLabel

                        objectName: "connectivityLogText"
                        width: logArea.width
                        text: page.logText
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: 14
                        color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                               ? techStyle.darkColor1 : "black"
                    }
                }
            }
        }
    }
}
