import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// Imports a file from the USB stick through importAction: the browser lists the fileFilters files, folders first.
// Without a stick, debug and desktop builds browse from the home folder. The web-UI pages are this page over
// their own operation and filters.
BaseView {
    id: root

    readonly property var customization: typeof guiCustomization !== "undefined" ? guiCustomization : null
    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    readonly property bool homeAllowed: (typeof isDebugMode !== "undefined" && isDebugMode === true)
                                        || (typeof isDesktopPlatform !== "undefined" && isDesktopPlatform === true)
    property var importAction: function(file) { return root.customization.importCustomization(file) }
    property var fileFilters: ["*.json"]
    property string descriptionText: qsTr("Select the gui customization file to be imported.") + tr.bind
    property string importedText: qsTr("Gui customization imported") + tr.bind
    // Text shown while the import runs on the next turn of the event loop; none imports at once.
    property string waitText: ""

    objectName: "guiCustomizationImport"
    action: MenuItem.ActionImportGuiCustos
    title: qsTr("GUI Import") + tr.bind
    subtitle: qsTr("From USB") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property string browsedFolder: root.usbAvailable ? root.files.usbImportExportPath
                                                    : root.homeAllowed ? browser.fileModel.homeFolder : ""

            function startImport() {
                if (!browser.isFileSelected)
                    return
                if (root.waitText === "") {
                    finishImport(browser.selectedFile)
                    return
                }
                guiManager.displayToast(root.waitText)
                root.showPleaseWait()
                importTimer.file = browser.selectedFile
                importTimer.restart()
            }

            function finishImport(file) {
                var imported = root.importAction(file)
                root.hidePleaseWait()
                guiManager.displayToast(imported ? root.importedText : qsTr("Import failed") + tr.bind)
            }

            onPageShown: browser.update()
            onPageHidden: importTimer.stop()

            Timer {
                id: importTimer

                property string file: ""

                interval: 0
                onTriggered: page.finishImport(file)
            }

            Column {
                width: parent.width
                spacing: 20
                topPadding: 20

                Text {
                    objectName: "importPrompt"
                    width: parent.width - 40
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: page.browsedFolder !== "" ? root.descriptionText : qsTr("Please insert a USB stick") + tr.bind
                }
                ZTFileBrowser {
                    id: browser

                    objectName: "importBrowser"
                    visible: page.browsedFolder !== ""
                    width: parent.width - 40
                    height: 420
                    anchors.horizontalCenter: parent.horizontalCenter
                    rootFolder: page.browsedFolder
                    nameFilters: root.fileFilters
                    // Nothing listed without a folder to browse (an empty root is the working folder).
                    showFiles: page.browsedFolder !== ""
                    showDirs: page.browsedFolder !== ""
                    showDirsFirst: true
                }
                Row {
                    visible: page.browsedFolder !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20

                    TechnicalButton {
                        objectName: "importButton"
                        width: 500
                        height: 70
                        enabled: browser.isFileSelected
                        text: qsTr("Import selected file") + tr.bind
                        onClicked: page.startImport()
                    }
                    TechnicalButton {
                        objectName: "importEject"
                        width: 300
                        height: 70
                        visible: root.usbAvailable
                        text: qsTr("Eject USB") + tr.bind
                        onClicked: root.files.ejectUsb()
                    }
                }
            }
        }
    }
}
