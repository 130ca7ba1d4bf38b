import QtQuick 2.15
import com.zt 1.0
import "Components"

// Imports the playlist archive of the USB stick.
BaseView {
    id: root

    action: MenuItem.ActionPlaylistImportExport
    title: qsTr("Playlist") + tr.bind
    subtitle: qsTr("Manage Playlist import") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
            readonly property QtObject importer: typeof playlistUsbImport !== "undefined" ? playlistUsbImport : null
            readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
            readonly property bool found: importer !== null && importer.containsPlaylist
            property bool importing: false
            property string status: ""
            property color statusColor: "black"

            onPageShown: status = ""

            Connections {
                target: page.importer
                function onImportProcessFinished() {
                    var success = page.importer.playlistImportSuccessfull
                    page.status = page.importer.importFinishedStatus
                    page.statusColor = success ? "#00FF00" : "#FF0000"
                    // A failed import may be tried again.
                    page.importing = success
                }
            }

            Column {
                width: parent.width
                spacing: 20
                topPadding: 20

                Text {
                    objectName: "playlistImportPrompt"
                    visible: !page.usbAvailable || !page.found
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: !page.usbAvailable
                          ? qsTr("USB device is not available") + tr.bind
                          : qsTr("USB device available, but no archive containing playlists information found.") + tr.bind
                }
                TechnicalButton {
                    objectName: "playlistImportButton"
                    visible: page.usbAvailable && page.found
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 40, 600)
                    height: 70
                    enabled: !page.importing
                    text: qsTr("Import playlists found on the USB device") + tr.bind
                    onClicked: {
                        page.importing = true
                        page.status = ""
                        page.importer.startImport()
                    }
                }
                Text {
                    objectName: "playlistImportStatus"
                    visible: page.status !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    color: page.statusColor
                    text: page.status
                }
            }
        }
    }
}
