import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// Complete backups of the machine's environment on the USB stick: export into a folder, import of a backup
// file, both run by the backup manager's worker with a progress dialog.
BaseView {
    id: root

    action: MenuItem.ActionEnvironmentImportExport
    title: qsTr("Backup") + tr.bind
    subtitle: qsTr("Export/Import current environment") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
            readonly property QtObject backups: typeof backupManager !== "undefined" ? backupManager : null
            readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
            readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
            readonly property string selectedFile: browser.rightBrowser.selectedFile
            readonly property string targetFolder: browser.currentFolderOf(browser.rightBrowser)

            function report(done, failureText) {
                if (!done)
                    guiManager.displayToast(failureText)
                browser.update()
            }

            function askExport() {
                question.decline()
                if (!backups.existsExportTools()) {
                    guiManager.displayToast(qsTr("Please install 7z.exe utility") + tr.bind)
                    return
                }
                if (!backups.checkSpaceBeforeExporting(targetFolder)) {
                    guiManager.displayToast(qsTr("Not enough space in destination") + tr.bind)
                    return
                }
                question.importing = false
                globalConfirmDialog.title = qsTr("Exporting") + tr.bind
                globalConfirmDialog.text = qsTr("This operation could take several minutes.\nContinue?") + tr.bind
                globalConfirmDialog.target = question
                globalConfirmDialog.show()
            }

            // An import requested from elsewhere is answered: started, or declined when it is not.
            function askImport(file, requested) {
                question.decline()
                if (!backups.backupImportPossible(file)) {
                    if (requested)
                        backups.importDeclined(file)
                    return
                }
                question.importing = true
                question.requested = requested === true
                question.file = file
                globalConfirmDialog.title = qsTr("Importing") + tr.bind
                globalConfirmDialog.text = qsTr("This operation will remove all current playlists files.\nThe default factory settings will be lost, including the optimized energy performances for specific codes.\nContinue?")
                        + tr.bind
                globalConfirmDialog.rejectedFunction = true
                globalConfirmDialog.target = question
                globalConfirmDialog.show()
            }

            // A requested import still being asked when the page goes is declined with its question.
            function dropQuestion() {
                if (!question.requested)
                    return
                if (globalConfirmDialog.target === question)
                    globalConfirmDialog.close()
                question.decline()
            }

            onPageHidden: {
                dropQuestion()
                progress.finish()
                statisticReset.close()
            }
            onPageDestruction: {
                dropQuestion()
                progress.finish()
            }

            QtObject {
                id: question

                property bool importing: false
                property bool requested: false
                property string file: ""

                function decline() {
                    if (!requested)
                        return
                    requested = false
                    page.backups.importDeclined(file)
                }

                function confirmed() {
                    requested = false
                    progress.importing = importing
                    progress.begin(importing ? qsTr("Importing progression") + tr.bind
                                             : qsTr("Exporting progression") + tr.bind)
                    if (importing)
                        page.backups.emitImportBackup(file)
                    else
                        page.backups.emitExportBackup(page.targetFolder + "/")
                }

                function rejected() {
                    decline()
                }
            }

            Connections {
                target: page.backups
                function onProgressMsg(message, percentage) {
                    if (!progress.visible)
                        return
                    progress.text = message
                    progress.currentValue = percentage
                }
                function onOperationCompleted(success, message) {
                    if (!progress.visible)
                        return
                    progress.complete(success, message)
                    browser.update()
                }
                function onImportRequested(selectedFile) {
                    page.askImport(selectedFile, true)
                }
            }

            Column {
                width: parent.width
                spacing: 10
                topPadding: 10

                Text {
                    objectName: "environmentPrompt"
                    x: 20
                    width: parent.width - 40
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: qsTr("Choose the folder where to export your environment") + tr.bind
                }
                ImportExportBrowser {
                    id: browser

                    objectName: "environmentBrowser"
                    x: 20
                    width: parent.width - 40
                    height: 560
                    rightBrowserOnly: true
                    rightNameFilters: page.backups ? [ "*" + page.backups.completeBackupFileExt ] : []
                    onRightCreateFolder: page.report(page.files.createFolder(folderPath, FileSystemUtility.USBFolder),
                                                     qsTr("Folder creation failed") + tr.bind)
                    onRightDeleteFolder: page.report(page.files.deleteFolder(folderPath, FileSystemUtility.USBFolder),
                                                     qsTr("Folder deletion failed") + tr.bind)
                    onRightDeleteFile: page.report(page.files.deleteFile(filePath, FileSystemUtility.USBFolder),
                                                   qsTr("File deletion failed") + tr.bind)
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20

                    TechnicalButton {
                        objectName: "environmentExport"
                        width: 260
                        height: 70
                        enabled: page.usbAvailable && page.selectedFile === ""
                        text: qsTr("Export") + tr.bind
                        onClicked: page.askExport()
                    }
                    TechnicalButton {
                        objectName: "environmentImport"
                        width: 260
                        height: 70
                        enabled: page.usbAvailable && page.selectedFile !== ""
                        text: qsTr("Import") + tr.bind
                        onClicked: page.askImport(page.selectedFile)
                    }
                    TechnicalButton {
                        objectName: "environmentInfo"
                        visible: page.debugMode
                        width: 260
                        height: 70
                        enabled: page.selectedFile !== ""
                        text: qsTr("Get info") + tr.bind
                        onClicked: guiManager.displayToast(page.backups.getAllInfo(page.selectedFile))
                    }
                    TechnicalButton {
                        objectName: "environmentEject"
                        width: 260
                        height: 70
                        enabled: page.usbAvailable
                        text: qsTr("Eject USB") + tr.bind
                        onClicked: page.files.ejectUsb()
                    }
                }
            }

            ZTProgressDialog {
                id: progress

                property bool importing: false

                function begin(heading) {
                    hideTimer.stop()
                    title = heading
                    text = ""
                    currentValue = 0
                    barColor = "#808080"
                    textColor = "black"
                    show()
                    guiManager.serviceMenuModule.isIgnoreInactivityTimer = true
                }

                function complete(success, message) {
                    text = message
                    barColor = success ? "green" : "red"
                    textColor = barColor
                    hideTimer.success = success
                    hideTimer.restart()
                }

                function finish() {
                    hideTimer.stop()
                    if (!visible)
                        return
                    close()
                    guiManager.serviceMenuModule.isIgnoreInactivityTimer = false
                }

                objectName: "backupProgressDialog"
                parent: page.Window.window ? page.Window.window.contentItem : page
                width: 700
                height: 320
            }

            Timer {
                id: hideTimer

                property bool success: false

                interval: 3500
                onTriggered: {
                    var imported = progress.importing && success
                    progress.finish()
                    if (imported)
                        statisticReset.show()
                }
            }

            ZTStatisticReset {
                id: statisticReset

                objectName: "backupStatisticReset"
                parent: page.Window.window ? page.Window.window.contentItem : page
                showCancelButton: false
                onConfirmed: {
                    configurationManager.resetStatistics = resetStatistics
                    configurationManager.resetMaintenance = resetMaintenance
                    configurationManager.loadFromLastSettings()
                }
            }
        }
    }
}
