import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import "../Components"

// Writes an EVA-DTS report into a folder of the USB stick; a modal panel follows the generation.
BaseView {
    id: root

    action: MenuItem.EvadtsFileExport
    title: qsTr("File export") + tr.bind
    subtitle: qsTr("Export EVA-DTS to file") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
            readonly property QtObject statistics: typeof globalStatistics !== "undefined" ? globalStatistics : null
            readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
            readonly property int blockSize: 500

            function startExport() {
                var folder = browser.currentFolderOf(browser.rightBrowser)
                panel.folder = folder
                panel.generated = 0
                panel.finished = false
                panel.success = false
                panel.visible = true
                guiManager.serviceMenuModule.isIgnoreInactivityTimer = true
                if (statistics === null || !statistics.exportEvadtsStatistics(folder, blockSize))
                    panel.finish(false)
            }

            onPageHidden: panel.close()
            onPageDestruction: panel.close()

            Connections {
                target: page.statistics
                enabled: panel.visible && !panel.finished
                function onEvadtsExportProgressChanged(filesize) {
                    panel.generated = filesize
                }
                function onEvadtsExportFinished(success) {
                    panel.finish(success)
                }
            }

            Column {
                width: parent.width
                spacing: 10
                topPadding: 10

                Text {
                    objectName: "evadtsExportPrompt"
                    x: 20
                    width: parent.width - 40
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: qsTr("Choose the folder where to export EVA-DTS file.") + tr.bind
                }
                ImportExportBrowser {
                    id: browser

                    objectName: "evadtsBrowser"
                    x: 20
                    width: parent.width - 40
                    height: 520
                    rightBrowserOnly: true
                    rightShowFiles: false
                    smallScreen: true
                }
                TechnicalButton {
                    objectName: "evadtsExportButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 400
                    height: 70
                    enabled: page.usbAvailable
                    text: qsTr("Export") + tr.bind
                    onClicked: page.startExport()
                }
            }

            // The export's modal panel: it takes every touch of the page while shown.
            MouseArea {
                id: panel

                property string folder: ""
                property int generated: 0
                property bool finished: false
                property bool success: false

                function finish(done) {
                    success = done
                    finished = true
                }

                function close() {
                    if (!visible)
                        return
                    visible = false
                    guiManager.serviceMenuModule.isIgnoreInactivityTimer = false
                }

                objectName: "evadtsExportPanel"
                parent: page.Window.window ? page.Window.window.contentItem : page
                visible: false
                anchors.fill: parent
                z: 10

                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: 0.5
                }
                Rectangle {
                    width: Math.min(parent.width - 40, 700)
                    height: 300
                    anchors.centerIn: parent
                    color: "white"
                    border.color: "#737D8C"
                    border.width: 2
                    radius: 6

                    Column {
                        x: 20
                        y: 20
                        width: parent.width - 40
                        spacing: 16

                        Text {
                            objectName: "evadtsExportTitle"
                            width: parent.width
                            wrapMode: Text.Wrap
                            font.pixelSize: 24
                            font.bold: true
                            text: qsTr("Exporting EVA-DTS to %1").arg(panel.folder) + tr.bind
                        }
                        Text {
                            objectName: "evadtsExportState"
                            width: parent.width
                            font.pixelSize: 22
                            color: !panel.finished ? "black" : panel.success ? "green" : "red"
                            text: !panel.finished ? qsTr("In progress") + tr.bind
                                                  : panel.success ? qsTr("Success") + tr.bind : qsTr("Failed !") + tr.bind
                        }
                        Text {
                            objectName: "evadtsExportSize"
                            width: parent.width
                            font.pixelSize: 22
                            text: qsTr("Generated %1 bytes").arg(panel.finished ? panel.generated
                                                                                : Math.floor(panel.generated / page.blockSize)
                                                                                  * page.blockSize) + tr.bind
                        }
                        TechnicalButton {
                            objectName: "evadtsExportClose"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 200
                            height: 60
                            enabled: panel.finished
                            text: qsTr("Close") + tr.bind
                            onClicked: panel.close()
                        }
                    }
                }
            }
        }
    }
}
