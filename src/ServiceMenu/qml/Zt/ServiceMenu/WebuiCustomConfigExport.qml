import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// Exports the web UI's configuration files to the USB stick: the machine's files on the left, the stick on the
// right. A file exported under a name the stick already holds is confirmed first; the copy leaves out the
// connectivity identifier. Machine files may be deleted; on the stick folders may be created and deleted too.
ConfigurationView {
    id: root

    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    readonly property string machineFolder: typeof WebuiCustomConfigPath !== "undefined" ? WebuiCustomConfigPath : ""

    objectName: "webuiCustomConfigExport"
    action: MenuItem.ActionExportGuiCustos
    title: qsTr("Gui Customization Export") + tr.bind
    subtitle: qsTr("To USB") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property string usbFolder: root.usbAvailable ? root.files.usbImportExportPath : ""

            function join(folder, name) {
                return folder.charAt(folder.length - 1) === "/" ? folder + name : folder + "/" + name
            }

            function refresh() {
                left.update()
                right.update()
            }

            function ask(title, text, target) {
                globalConfirmDialog.title = title
                globalConfirmDialog.text = text
                globalConfirmDialog.target = target
                globalConfirmDialog.show()
            }

            function exportFile() {
                if (!left.isFileSelected || usbFolder === "")
                    return
                if (root.files.fileExists(join(right.folder, left.selectedFilename))) {
                    globalConfirmDialog.confirmLabel = qsTr("Replace") + tr.bind
                    globalConfirmDialog.rejectLabel = qsTr("Discard") + tr.bind
                    ask(qsTr("Filename already exists") + tr.bind,
                        qsTr("The filename already exists in the destination, Are you sure you want to erase it ?")
                        + tr.bind, exportQuestion)
                    return
                }
                copyFile()
            }

            function copyFile() {
                var copied = root.files.copyWebuiCustomConfigFile(left.selectedFile,
                                                                  join(right.folder, left.selectedFilename), false)
                if (!copied)
                    guiManager.displayToast(qsTr("Exporting file failed") + tr.bind)
                refresh()
            }

            function createFolder() {
                folderName.text = ""
                globalKeyboard.title = qsTr("Choose the folder name") + tr.bind
                globalKeyboard.text = ""
                globalKeyboard.target = folderName
                globalKeyboard.show()
            }

            onPageShown: refresh()
            onUsbFolderChanged: refresh()

            QtObject {
                id: exportQuestion

                function confirmed() {
                    page.copyFile()
                }
            }

            QtObject {
                id: deleteFileQuestion

                property var browser: null
                property int folderType: FileSystemUtility.USBFolder

                function confirmed() {
                    if (!root.files.deleteFile(browser.selectedFile, folderType))
                        guiManager.displayToast(qsTr("Deleting file failed") + tr.bind)
                    page.refresh()
                }
            }

            QtObject {
                id: deleteFolderQuestion

                property string folder: ""

                function confirmed() {
                    var up = folder.replace(/\/+$/, "")
                    if (!root.files.deleteFolder(folder, FileSystemUtility.USBFolder))
                        guiManager.displayToast(qsTr("Deleting folder failed") + tr.bind)
                    else
                        right.folder = up.substring(0, up.lastIndexOf("/") + 1)
                    page.refresh()
                }
            }

            QtObject {
                id: folderName

                property string text: ""

                function keyboardEnter() {
                    if (text === "" || !root.files.createFolder(page.join(right.folder, text), FileSystemUtility.USBFolder))
                        guiManager.displayToast(qsTr("Creating folder failed") + tr.bind)
                    page.refresh()
                }
            }

            Row {
                width: parent.width
                spacing: 10
                topPadding: 10

                Column {
                    width: (parent.width - 260 - 20) / 2
                    spacing: 10

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 26
                        font.bold: true
                        text: qsTr("Machine") + tr.bind
                    }
                    ZTFileBrowser {
                        id: left

                        objectName: "machineBrowser"
                        width: parent.width
                        height: 460
                        rootFolder: root.machineFolder
                        nameFilters: ["*.json"]
                        showDirs: false
                        onFileClicked: right.clearSelection()
                    }
                    TechnicalButton {
                        objectName: "machineDeleteFile"
                        width: parent.width
                        height: 70
                        enabled: left.isFileSelected
                        text: qsTr("Delete file") + tr.bind
                        onClicked: {
                            deleteFileQuestion.browser = left
                            deleteFileQuestion.folderType = FileSystemUtility.WebuiCustomConfigFolder
                            page.ask(qsTr("Confirmation") + tr.bind,
                                     qsTr("Are you sure you want to delete this file?") + tr.bind, deleteFileQuestion)
                        }
                    }
                }
                Column {
                    width: 260
                    spacing: 20
                    topPadding: 120

                    TechnicalButton {
                        objectName: "exportFile"
                        width: parent.width
                        height: 140
                        enabled: left.isFileSelected && page.usbFolder !== ""
                        text: qsTr("Export file\n>") + tr.bind
                        onClicked: page.exportFile()
                    }
                    TechnicalButton {
                        objectName: "ejectUsb"
                        width: parent.width
                        height: 70
                        enabled: page.usbFolder !== ""
                        text: qsTr("Eject USB") + tr.bind
                        onClicked: root.files.ejectUsb()
                    }
                }
                Column {
                    width: (parent.width - 260 - 20) / 2
                    spacing: 10

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 26
                        font.bold: true
                        text: qsTr("USB") + tr.bind
                    }
                    Item {
                        width: parent.width
                        height: 460

                        Text {
                            objectName: "usbMissing"
                            anchors.centerIn: parent
                            visible: page.usbFolder === ""
                            font.pixelSize: 24
                            text: qsTr("Please insert a USB stick") + tr.bind
                        }
                        ZTFileBrowser {
                            id: right

                            objectName: "usbBrowser"
                            anchors.fill: parent
                            visible: page.usbFolder !== ""
                            rootFolder: page.usbFolder
                            nameFilters: ["*.json"]
                            // Nothing listed without a stick (an empty root is the working folder).
                            showFiles: page.usbFolder !== ""
                            showDirs: page.usbFolder !== ""
                            showDirsFirst: true
                            onFileClicked: left.clearSelection()
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 10
                        visible: page.usbFolder !== ""

                        TechnicalButton {
                            objectName: "usbCreateFolder"
                            width: parent.width
                            height: 70
                            text: qsTr("Create folder") + tr.bind
                            onClicked: page.createFolder()
                        }
                        TechnicalButton {
                            objectName: "usbDeleteFolder"
                            width: parent.width
                            height: 70
                            enabled: right.folder.replace(/\/+$/, "") !== page.usbFolder.replace(/\/+$/, "")
                            text: qsTr("Delete folder") + tr.bind
                            onClicked: {
                                deleteFolderQuestion.folder = right.folder
                                page.ask(qsTr("Confirmation") + tr.bind,
                                         qsTr("Are you sure you want to delete this folder?") + tr.bind,
                                         deleteFolderQuestion)
                            }
                        }
                        TechnicalButton {
                            objectName: "usbDeleteFile"
                            width: parent.width
                            height: 70
                            enabled: right.isFileSelected
                            text: qsTr("Delete file") + tr.bind
                            onClicked: {
                                deleteFileQuestion.browser = right
                                deleteFileQuestion.folderType = FileSystemUtility.USBFolder
                                page.ask(qsTr("Confirmation") + tr.bind,
                                         qsTr("Are you sure you want to delete this file?") + tr.bind, deleteFileQuestion)
                            }
                        }
                    }
                }
            }
        }
    }
}
