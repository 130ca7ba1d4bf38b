import QtQuick 2.15
import com.zt 1.0
import "Components"

// Exports the web UI's configuration files to the USB stick: the machine's files on the left, the stick on the
// right. A file exported under a name the stick already holds is confirmed first; the copy leaves out the
// connectivity identifier. Machine files may be deleted; on the stick folders may be created and deleted too.
ConfigurationView {
    id: root

    objectName: "webuiCustomConfigExport"
    action: MenuItem.ActionExportGuiCustos
    title: qsTr("Gui Customization Export") + tr.bind
    subtitle: qsTr("To USB") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null

            function report(done, failureText) {
                if (!done)
                    guiManager.displayToast(failureText)
                browser.update()
            }

            onPageShown: browser.update()

            ImportExportBrowser {
                id: browser

                objectName: "webuiConfigBrowser"
                x: 20
                y: 10
                width: parent.width - 40
                height: 700
                leftFolder: typeof WebuiCustomConfigPath !== "undefined" ? WebuiCustomConfigPath : ""
                leftNameFilters: [ "*.json" ]
                rightNameFilters: [ "*.json" ]
                leftShowDirs: false
                checkForOverwrite: true
                importFileVisible: false
                importDirectoryVisible: false
                exportDirectoryVisible: false
                leftCreateFolderEnabled: false
                leftDeleteFolderEnabled: false
                onLeftDeleteFile: page.report(page.files.deleteFile(filePath, FileSystemUtility.WebuiCustomConfigFolder),
                                              qsTr("Deleting file failed") + tr.bind)
                onRightCreateFolder: page.report(page.files.createFolder(folderPath, FileSystemUtility.USBFolder),
                                                 qsTr("Creating folder failed") + tr.bind)
                onRightDeleteFolder: page.report(page.files.deleteFolder(folderPath, FileSystemUtility.USBFolder),
                                                 qsTr("Deleting folder failed") + tr.bind)
                onRightDeleteFile: page.report(page.files.deleteFile(filePath, FileSystemUtility.USBFolder),
                                               qsTr("Deleting file failed") + tr.bind)
                onExportFile: page.report(page.files.copyWebuiCustomConfigFile(sourcePath, destinationFolder + "/"
                                                                               + nameOf(sourcePath), false),
                                          qsTr("Exporting file failed") + tr.bind)
            }
        }
    }
}
