import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// Exports the current customisation file into the chosen folder of the USB stick. Without a stick, debug builds
// browse from the home folder.
ConfigurationView {
    id: root

    readonly property var customization: typeof guiCustomization !== "undefined" ? guiCustomization : null
    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    readonly property bool homeAllowed: typeof isDebugMode !== "undefined" && isDebugMode === true

    objectName: "guiCustomizationExport"
    action: MenuItem.ActionExportGuiCustos
    title: qsTr("Gui Customization Export") + tr.bind
    subtitle: qsTr("To USB") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property string browsedFolder: root.usbAvailable ? root.files.usbImportExportPath
                                                    : root.homeAllowed ? browser.fileModel.homeFolder : ""

            function exportFile() {
                var folder = browser.selectedFolder !== "" ? browser.selectedFolder : browser.folder
                if (folder === "" || !root.customization)
                    return
                // The service joins the folder and the file name as they are.
                if (folder.charAt(folder.length - 1) !== "/")
                    folder += "/"
                var exported = root.customization.exportCustomization(folder)
                browser.update()
                guiManager.displayToast(exported ? qsTr("Gui customization exported") + tr.bind
                                                 : qsTr("Export failed") + tr.bind)
            }

            onPageShown: browser.update()

            Column {
                width: parent.width
                spacing: 20
                topPadding: 20

                Text {
                    objectName: "exportPrompt"
                    width: parent.width - 40
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: page.browsedFolder !== ""
                          ? qsTr("Choose the folder where to export the current gui customization file") + tr.bind
                          : qsTr("Please insert a USB stick") + tr.bind
                }
                ZTFileBrowser {
                    id: browser

                    objectName: "exportBrowser"
                    visible: page.browsedFolder !== ""
                    width: parent.width - 40
                    height: 420
                    anchors.horizontalCenter: parent.horizontalCenter
                    rootFolder: page.browsedFolder
                    nameFilters: ["*.json"]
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
                        objectName: "exportButton"
                        width: 300
                        height: 70
                        text: qsTr("Export") + tr.bind
                        onClicked: page.exportFile()
                    }
                    TechnicalButton {
                        objectName: "exportEject"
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
