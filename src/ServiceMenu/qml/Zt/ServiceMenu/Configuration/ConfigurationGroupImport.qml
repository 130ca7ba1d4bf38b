import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// Imports a configuration group file from the USB stick into the groups folder (replacing the group of that name or
// under a new one) and offers to load its last configuration. A group that a remote service imported is taken over
// when the page shows.
BaseView {
    id: root

    readonly property QtObject orbixService: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property QtObject nimbexService: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null

    action: MenuItem.ActionImportGroup
    title: qsTr("Import from USB") + tr.bind
    subtitle: qsTr("Select the configuration group database to be imported.") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            property string file: ""
            property var pending: null

            function groupsFolder() {
                var path = String(configurationManager.configurationGroupsFolderPath)
                return path.indexOf("file://") === 0 ? decodeURIComponent(path.substring(7)) : path
            }

            function runBehindPleaseWait(operation) {
                pending = operation
                globalPleaseWaitDialog.show()
                pendingTimer.restart()
            }

            function askImport() {
                if (!usb.browser.isFileSelected)
                    return
                file = usb.browser.selectedFile
                globalConfirmDialog.title = qsTr("Import new configuration group") + tr.bind
                globalConfirmDialog.text = qsTr("Caution, you are going to import a new configuration group.\nThe default factory settings will be lost, including the optimized energy performances for specific codes.\nDo you want to continue") + qsTr(" ?") + tr.bind
                globalConfirmDialog.target = importQuestion
                globalConfirmDialog.show()
            }

            function checkAndImport() {
                if (!configurationManager.canImportFrom(usb.browser.selectedFolder)) {
                    guiManager.displayToast(qsTr("You can't import a configuration group which is in this folder (%1)")
                                            .arg(groupsFolder()) + tr.bind)
                    return
                }
                if (!configurationManager.isConfigurationGroupImportable(file)) {
                    guiManager.displayToast(configurationManager.lastErrorString)
                    return
                }
                if (configurationManager.isGroupFileWithSameNamePresent(file)) {
                    conflict.show()
                    return
                }
                importGroup(false, "")
            }

            function importGroup(replace, newName) {
                var source = file
                runBehindPleaseWait(function() {
                    if (!configurationManager.importConfigurationGroup(source, replace, newName)) {
                        guiManager.displayToast(configurationManager.lastErrorString)
                        return
                    }
                    usb.browser.update()
                    page.imported()
                })
            }

            function askNewName() {
                nameField.text = ""
                globalKeyboard.title = qsTr("Choose the new name of configuration group") + tr.bind
                globalKeyboard.text = ""
                globalKeyboard.target = nameField
                gGuiEnv.editionTextItem = nameField
                globalKeyboard.show()
            }

            // The imported group is loaded: its last configuration may be loaded at once.
            function imported() {
                var group = configurationManager.configurationGroup
                if (!group || group.lastConfigurationId < 0) {
                    selectConfiguration()
                    return
                }
                globalConfirmDialog.title = qsTr("Import") + tr.bind
                globalConfirmDialog.text = qsTr("Do you want to load the Configuration Group %1 with the Configuration %2 now?")
                        .arg(group.label).arg(group.lastConfigurationName) + tr.bind
                globalConfirmDialog.confirmLabel = qsTr("Yes") + tr.bind
                globalConfirmDialog.rejectLabel = qsTr("No") + tr.bind
                globalConfirmDialog.rejectedFunction = true
                globalConfirmDialog.target = loadQuestion
                globalConfirmDialog.show()
            }

            function selectConfiguration() {
                guiManager.displayToast(qsTr("Configuration group imported, Select new configuration") + tr.bind)
                serviceMenuTree.goToWithAction(MenuItem.ActionSelect)
            }

            function loadLastConfiguration(resetStatistics, resetMaintenance, resetCalibrations) {
                configurationManager.resetStatistics = resetStatistics
                configurationManager.resetMaintenance = resetMaintenance
                configurationManager.resetCalibrations = resetCalibrations
                var group = configurationManager.configurationGroup
                if (group && configurationManager.setConfiguration(group.lastConfigurationId))
                    guiManager.displayToast(qsTr("Configuration loaded.") + tr.bind)
                else
                    guiManager.displayToast(configurationManager.lastErrorString)
            }

            // A remote service imported a group that this page takes over.
            function takeOverRemoteImport() {
                var service = root.orbixService && root.orbixService.active === true
                        && root.orbixService.configGroupPending === true ? root.orbixService
                        : root.nimbexService && root.nimbexService.enabled === true
                          && root.nimbexService.configGroupPending === true ? root.nimbexService : null
                if (!service)
                    return
                service.configGroupPending = false
                imported()
            }

            onPageShown: {
                usb.browser.update()
                takeOverRemoteImport()
            }
            onPageHidden: {
                conflict.close()
                statisticReset.close()
            }

            QtObject {
                id: importQuestion

                function confirmed() {
                    page.runBehindPleaseWait(page.checkAndImport)
                }
            }

            QtObject {
                id: loadQuestion

                function confirmed() {
                    statisticReset.show()
                }

                function rejected() {
                    page.selectConfiguration()
                }
            }

            TextInput {
                id: nameField

                function keyboardEnter() {
                    if (text !== "")
                        page.importGroup(false, text)
                }

                function keyboardCancel() {
                }

                objectName: "groupNameField"
                visible: false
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

            // The dialogs centred on the page do not count in its height.
            implicitHeight: mainColumn.height

            Column {
                id: mainColumn

                width: parent.width - 40
                x: 20
                spacing: 20
                topPadding: 20

                ConfigurationUsbBrowser {
                    id: usb

                    width: parent.width
                    nameFilters: ["*." + configurationManager.encryptedGroupExtension,
                        "*." + configurationManager.oldEncryptedExtension,
                        "*." + configurationManager.unencryptedExtension]
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40

                    TechnicalButton {
                        objectName: "importButton"
                        visible: usb.browsing
                        width: (mainColumn.width - 40) / 2
                        height: 70
                        enabled: usb.browser.isFileSelected
                        text: qsTr("Import selected file") + tr.bind
                        onClicked: page.askImport()
                    }
                    TechnicalButton {
                        objectName: "ejectButton"
                        visible: usb.usbAvailable
                        width: (mainColumn.width - 40) / 2
                        height: 70
                        text: qsTr("Eject USB") + tr.bind
                        onClicked: fileSystemUtility.ejectUsb()
                    }
                }
            }

            ZTThreeChoiceDialog {
                id: conflict

                objectName: "importConflictDialog"
                title: qsTr("Conflict detect") + tr.bind
                text: qsTr("This database is already imported, Are you sure you want to erase it ?") + tr.bind
                firstLabel: qsTr("Rename") + tr.bind
                secondLabel: qsTr("Replace") + tr.bind
                thirdLabel: qsTr("Discard") + tr.bind
                onFirstButtonClicked: page.askNewName()
                onSecondButtonClicked: page.importGroup(true, "")
            }

            ZTStatisticReset {
                id: statisticReset

                objectName: "importStatisticReset"
                title: qsTr("Import") + tr.bind
                onConfirmed: page.loadLastConfiguration(resetStatistics, resetMaintenance, resetCalibrations)
                onRejected: page.selectConfiguration()
            }
        }
    }
}
