import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// Restores the configuration group from a factory copy or, where the model keeps them, from a technician backup;
// backs the current group up and deletes backups. Only groups of the current group's signature are listed
// unless all are asked for.
BaseView {
    id: root

    readonly property var group: configurationManager.hasConfigurationGroup ? configurationManager.configurationGroup
                                                                             : null
    // The model's choice.
    property bool hasBackups: guiSettings.hasTechnicianBackup

    action: MenuItem.ActionRestoreGroup
    title: qsTr("Restore to default database") + tr.bind
    subtitle: qsTr("Restore to default database settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            // 0: factory copies, 1: technician backups.
            property int currentTab: 0
            readonly property bool backupTab: currentTab === 1
            readonly property string extension: backupTab ? configurationManager.backupFileExt : ".factory"
            // Backups and factory copies are named after the group's file, not after its signature: the current
            // group's own files are those that carry its signature, listed by their exact names.
            property var groupFiles: ["/"]
            // The operation the please-wait dialog runs once it is painted.
            property var pending: null

            function selectTab(index) {
                if (currentTab === index)
                    return
                currentTab = index
                files.clearSelection()
            }

            function runBehindPleaseWait(operation) {
                pending = operation
                globalPleaseWaitDialog.show()
                pendingTimer.restart()
            }

            function updateGroupFiles() {
                var names = []
                for (var i = 0; i < candidates.rowCount(); ++i) {
                    var entry = candidates.get(i)
                    if (entry && !entry.isDirectory && root.group && root.group.isZtSignatureIdentical(entry.filePath))
                        names.push(entry.fileName.replace(/[[*?]/g, "[$&]"))
                }
                // No name holds a "/": the filter then matches nothing rather than everything.
                groupFiles = names.length > 0 ? names : ["/"]
            }

            function report(done, successText) {
                files.clearSelection()
                candidates.update()
                files.update()
                guiManager.displayToast(done ? successText : configurationManager.lastErrorString)
            }

            function backupNow() {
                runBehindPleaseWait(function() {
                    page.report(configurationManager.backupConfigurationGroup(),
                                qsTr("Configuration group database backed up") + tr.bind)
                })
            }

            function restoreWarning(file) {
                if (backupTab ? configurationManager.willBackupFileEraseActiveConfigurationGroup(file)
                              : configurationManager.willFactorySettingsFileEraseActiveConfigurationGroup(file)
                              && root.group && root.group.isZtSignatureIdentical(file))
                    return qsTr("Caution, the configuration group you want to restore will erase the active configuration group.\nThe default factory settings will be lost, including the optimized energy performances for specific codes.\nDo you want to continue ?") + tr.bind
                if (!backupTab && root.group && !root.group.isZtSignatureIdentical(file))
                    return qsTr("Caution, the Configuration Group you are about to restore have a different original database than the current one.\nThe default factory settings will be lost, including the optimized energy performances for specific codes.\nDo you want to confirm?") + tr.bind
                return qsTr("Caution, the configuration group you want to restore will erase a configuration group.\nThe default factory settings will be lost, including the optimized energy performances for specific codes.\nDo you want to continue ?") + tr.bind
            }

            function askRestore() {
                if (!files.isFileSelected)
                    return
                var file = files.selectedFile
                if (!configurationManager.isGroupFileWithSameNamePresent(file)) {
                    restore(file)
                    return
                }
                restoreQuestion.file = file
                globalConfirmDialog.title = qsTr("Restore confirmation") + tr.bind
                globalConfirmDialog.text = restoreWarning(file)
                globalConfirmDialog.confirmLabel = qsTr("Continue") + tr.bind
                globalConfirmDialog.target = restoreQuestion
                globalConfirmDialog.show()
            }

            function restore(file) {
                var fromBackup = backupTab
                runBehindPleaseWait(function() {
                    if (fromBackup) {
                        page.report(configurationManager.restoreConfigurationGroupFromBackup(file),
                                    qsTr("Configuration group restored") + tr.bind)
                        return
                    }
                    var done = configurationManager.restoreConfigurationGroupFromFactory(file)
                    if (done && !guiManager.useNativeGUI)
                        guiCustomization.webuiFactoryReset()
                    page.report(done, qsTr("Configuration group restored to default database") + tr.bind)
                })
            }

            function askDelete() {
                if (!backupTab || !files.isFileSelected)
                    return
                deleteQuestion.file = files.selectedFile
                globalConfirmDialog.title = qsTr("Delete Backup") + tr.bind
                globalConfirmDialog.text = qsTr("Caution, you are going to delete the backup. The operation can't be undone. Do you want to confirm ?") + tr.bind
                globalConfirmDialog.target = deleteQuestion
                globalConfirmDialog.show()
            }

            onPageShown: {
                candidates.update()
                files.update()
            }
            onPageHidden: files.clearSelection()

            QtObject {
                id: restoreQuestion

                property string file: ""

                function confirmed() {
                    page.restore(file)
                }
            }

            QtObject {
                id: deleteQuestion

                property string file: ""

                function confirmed() {
                    page.report(configurationManager.deleteConfigurationGroup(file), qsTr("Backup deleted") + tr.bind)
                }
            }

            FileSystemModel {
                id: candidates

                rootFolder: files.rootFolder
                folder: files.folder
                nameFilters: ["*" + page.extension]
                showDirs: false
                onLayoutChanged: page.updateGroupFiles()
                Component.onCompleted: page.updateGroupFiles()
            }

            Connections {
                target: root

                function onGroupChanged() {
                    page.updateGroupFiles()
                }
            }

            Timer {
                id: pendingTimer

                interval: 10
                onTriggered: {
                    var operation = page.pending
                    page.pending = null
                    if (operation)
                        operation()
                    globalPleaseWaitDialog.close()
                }
            }

            Column {
                width: parent.width - 40
                x: 20
                spacing: 20
                topPadding: 20
                enabled: configurationManager.isModifiable
                opacity: enabled ? 1 : 0.5

                Row {
                    id: tabs

                    width: parent.width
                    height: 60

                    ZTTab {
                        objectName: "factoryTab"
                        width: tabs.width / (root.hasBackups ? 2 : 1)
                        height: tabs.height
                        text: qsTr("Default database Settings") + tr.bind
                        active: page.currentTab === 0
                        onClicked: page.selectTab(0)
                    }
                    ZTTab {
                        objectName: "backupTab"
                        visible: root.hasBackups
                        width: tabs.width / 2
                        height: tabs.height
                        text: qsTr("Technician Backup") + tr.bind
                        active: page.currentTab === 1
                        onClicked: page.selectTab(1)
                    }
                }
                TechnicalCheckBoxRow {
                    id: showAll

                    objectName: "showAllGroupsRow"
                    width: parent.width
                    label: qsTr("Show all groups") + tr.bind
                    description: qsTr("enable show for all groups or only current group") + tr.bind
                    onCheckedChanged: files.clearSelection()
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: qsTr("Restore") + tr.bind
                    font.bold: true
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 22
                    text: qsTr("Select the configuration group database to be restored") + tr.bind
                }
                ZTFileBrowser {
                    id: files

                    objectName: "restoreBrowser"
                    width: parent.width
                    height: 420
                    folder: page.backupTab ? ConfigurationsBackupPath : ConfigurationsFactoryPath
                    rootFolder: folder
                    nameFilters: showAll.checked ? ["*" + page.extension] : page.groupFiles
                    showDirs: false
                    displayFileExtensions: false
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40

                    TechnicalButton {
                        objectName: "restoreButton"
                        width: 300
                        height: 70
                        enabled: files.isFileSelected
                        text: qsTr("Restore") + tr.bind
                        onClicked: page.askRestore()
                    }
                    TechnicalButton {
                        objectName: "deleteButton"
                        visible: page.backupTab
                        width: 300
                        height: 70
                        enabled: files.isFileSelected
                        text: qsTr("Delete") + tr.bind
                        onClicked: page.askDelete()
                    }
                }
                Text {
                    visible: root.hasBackups
                    width: parent.width
                    font.pixelSize: 24
                    font.bold: true
                    text: qsTr("Backup") + tr.bind
                }
                TechnicalButtonRow {
                    objectName: "backupNowRow"
                    visible: root.hasBackups
                    width: parent.width
                    label: qsTr("Create a backup of the current configuration group database.") + tr.bind
                    buttonText: qsTr("Backup now") + tr.bind
                    enabled: root.group !== null
                    onClicked: page.backupNow()
                }
            }
        }
    }
}
