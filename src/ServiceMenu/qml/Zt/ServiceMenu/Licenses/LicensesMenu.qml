import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The licence texts of the software the machine runs, browsed in the program's licences folder; a chosen file
// shows its text. Without the folder touching the entry tells that the licence information is missing.
BaseView {
    id: root

    readonly property string licensesFolder: typeof LicensesPath !== "undefined" && LicensesPath ? LicensesPath : ""
    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property QtObject reader: typeof _fileReader !== "undefined" ? _fileReader : null
    readonly property QtObject tree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null

    function folderPresent() {
        return licensesFolder !== "" && files !== null && files.folderExists(licensesFolder)
    }

    objectName: "licensesMenu"
    action: MenuItem.ActionLicensesMenu
    title: qsTr("Licenses") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
    saveDiscardVisible: false
    // Looked for again each time the technician moves in the menu.
    availabilityCondition: {
        void (tree ? tree.currentItem : null)
        return folderPresent()
    }
    onAvailabilityErrorTriggered: guiManager.displayToast("Missing licenses info.")

    content: Component {
        TechnicalPageContent {
            id: page

            // The folder of the chosen file, without the path above it.
            function folderName(path) {
                var trimmed = path.replace(/\/+$/, "")
                return trimmed.substring(trimmed.lastIndexOf("/") + 1)
            }

            function showRoot() {
                textDialog.close()
                browser.folder = root.licensesFolder
                browser.clearSelection()
                browser.update()
            }

            function showFile(path) {
                var text = root.reader ? root.reader.fileContent(path) : ""
                textDialog.title = folderName(browser.folder) + "/" + browser.selectedFilename
                licenceText.text = text !== "" ? text : qsTr("No content loaded") + tr.bind
                licenceFlick.contentY = 0
                textDialog.show()
            }

            objectName: "licensesBody"
            height: root.pageArea ? root.pageArea.height : 700
            onPageShown: showRoot()
            onPageHidden: textDialog.close()

            ZTFileBrowser {
                id: browser

                objectName: "licensesBrowser"
                anchors.fill: parent
                anchors.margins: 10
                rootFolder: root.licensesFolder
                showDirsFirst: true
                showDotAndDotDot: folder.replace(/\/+$/, "") !== rootFolder.replace(/\/+$/, "")
                onFileClicked: page.showFile(filePath)
            }

            ZTDialogBase {
                id: textDialog

                objectName: "licenseTextDialog"
                parent: page.Window.window ? page.Window.window.contentItem : page
                width: parent ? parent.width * 0.85 : 900
                height: parent ? parent.height * 0.85 : 700
                canBeClosed: true
                onClosed: browser.clearSelection()

                ZTFlickable {
                    id: licenceFlick

                    objectName: "licenseTextFlick"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: licenceText.paintedHeight
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds

                    TextEdit {
                        id: licenceText

                        objectName: "licenseText"
                        width: licenceFlick.width
                        readOnly: true
                        selectByMouse: false
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.pixelSize: 20
                        color: "black"
                    }
                }
            }
        }
    }
}
