import QtQuick 2.15
import com.zt 1.0
import "Components"

// The software's translation files between the machine and the USB stick, behind the page's own password.
BaseView {
    id: root

    action: MenuItem.ActionTranslationImportExport
    title: qsTr("SW Translations Import/Export") + tr.bind
    subtitle: qsTr("Manage translation files") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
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

            function copy(source, destinationFolder, isImport) {
                transfer.source = source
                transfer.destination = destinationFolder + "/" + browser.nameOf(source)
                transfer.isImport = isImport
                if (files.filenameAlreadyExists(browser.nameOf(source), destinationFolder + "/")) {
                    globalConfirmDialog.title = qsTr("Filename already exists") + tr.bind
                    globalConfirmDialog.text = qsTr("The filename already exists in the destination, Are you sure you want to erase it ?")
                            + tr.bind
                    globalConfirmDialog.confirmLabel = qsTr("Replace") + tr.bind
                    globalConfirmDialog.rejectLabel = qsTr("Discard") + tr.bind
                    globalConfirmDialog.target = transfer
                    globalConfirmDialog.show()
                    return
                }
                transfer.confirmed()
            }

            onPageHidden: lock.lock()
            onPageDestruction: lock.lock()

            QtObject {
                id: transfer

                property string source: ""
                property string destination: ""
                property bool isImport: true

                function confirmed() {
                    if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
                        globalPleaseWaitDialog.show()
                    copyTimer.restart()
                }

                function run() {
                    var done = page.files.translationCopy(source, destination, isImport)
                    if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
                        globalPleaseWaitDialog.close()
                    page.report(done, isImport ? qsTr("Importing failed") + tr.bind : qsTr("Exporting failed") + tr.bind)
                }
            }

            Timer {
                id: copyTimer

                interval: 1
                onTriggered: transfer.run()
            }

            PagePasswordLock {
                id: lock

                objectName: "pageLock"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 40
                width: 400
                height: 70
                numeric: true
                password: ServiceMenuModule.TranslationFilesPassword
            }

            ImportExportBrowser {
                id: browser

                objectName: "translationsBrowser"
                visible: lock.unlocked
                x: 20
                y: 10
                width: parent.width - 40
                height: 700
                leftFolder: typeof TranslationsPath !== "undefined" ? TranslationsPath : ""
                leftNameFilters: [ "*.qm" ]
                rightNameFilters: [ "*.qm" ]
                leftShowDirs: false
                displayFileExtensions: false
                leftCreateFolderEnabled: false
                leftDeleteFolderEnabled: false
                leftDeleteFileEnabled: false
                importDirectoryVisible: false
                exportDirectoryVisible: false
                onRightCreateFolder: page.report(page.files.createFolder(folderPath, FileSystemUtility.USBFolder),
                                                 qsTr("Creating folder failed") + tr.bind)
                onRightDeleteFolder: page.report(page.files.deleteFolder(folderPath, FileSystemUtility.USBFolder),
                                                 qsTr("Deleting folder failed") + tr.bind)
                onRightDeleteFile: page.report(page.files.deleteFile(filePath, FileSystemUtility.USBFolder),
                                               qsTr("Deleting file failed") + tr.bind)
                onImportFile: page.copy(sourcePath, destinationFolder, true)
                onExportFile: page.copy(sourcePath, destinationFolder, false)
            }
        }
    }
}
