import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// Exports the current configuration group's file into a folder of the USB stick, under its own name or another one.
ConfigurationView {
    id: root

    action: MenuItem.ActionExportGroup
    title: qsTr("Export to USB") + tr.bind
    subtitle: qsTr("Choose the folder where to export the current configuration group database") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    availabilityCondition: configurationManager.hasConfigurationGroup

    content: Component {
        TechnicalPageContent {
            id: page

            property string folder: ""
            property string result: ""

            function groupsFolder() {
                var path = String(configurationManager.configurationGroupsFolderPath)
                return path.indexOf("file://") === 0 ? decodeURIComponent(path.substring(7)) : path
            }

            function startExport() {
                var group = configurationManager.configurationGroup
                if (!group)
                    return
                folder = usb.targetFolder()
                if (!configurationManager.canExportTo(folder)) {
                    guiManager.displayToast(qsTr("You cannot export a configuration group database its original folder (%1)")
                                            .arg(groupsFolder()) + tr.bind)
                    return
                }
                exportUnder(group.fileBaseName)
            }

            function exportUnder(name) {
                if (configurationManager.isAlreadyExported(folder, name)) {
                    conflict.name = name
                    conflict.show()
                    return
                }
                run(name)
            }

            // Behind the please-wait dialog, which closes with the result 3 s after the export ended.
            function run(name) {
                conflict.name = name
                globalPleaseWaitDialog.show()
                exportTimer.restart()
            }

            function askNewName() {
                nameField.text = ""
                globalKeyboard.title = qsTr("Choose the new name of configuration group") + tr.bind
                globalKeyboard.text = ""
                globalKeyboard.target = nameField
                gGuiEnv.editionTextItem = nameField
                globalKeyboard.show()
            }

            onPageShown: usb.browser.update()
            onPageHidden: conflict.close()

            TextInput {
                id: nameField

                function keyboardEnter() {
                    if (text !== "")
                        page.exportUnder(text)
                }

                function keyboardCancel() {
                }

                objectName: "exportNameField"
                visible: false
            }

            Timer {
                id: exportTimer

                interval: 10
                onTriggered: {
                    page.result = configurationManager.exportConfigurationGroup(page.folder, conflict.name)
                            ? qsTr("Configuration group exported") + tr.bind : configurationManager.lastErrorString
                    usb.browser.update()
                    resultTimer.restart()
                }
            }

            Timer {
                id: resultTimer

                interval: 3000
                onTriggered: {
                    globalPleaseWaitDialog.close()
                    guiManager.displayToast(page.result)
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
                    showFiles: false
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40

                    TechnicalButton {
                        objectName: "exportButton"
                        visible: usb.browsing
                        width: (mainColumn.width - 40) / 2
                        height: 70
                        text: qsTr("Export") + tr.bind
                        onClicked: page.startExport()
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

                property string name: ""

                objectName: "exportConflictDialog"
                title: qsTr("Conflict detect") + tr.bind
                text: qsTr("A database is already exported with the same name, Are you sure you want to erase it ?")
                      + tr.bind
                firstLabel: qsTr("Rename") + tr.bind
                secondLabel: qsTr("Replace") + tr.bind
                thirdLabel: qsTr("Discard") + tr.bind
                onFirstButtonClicked: page.askNewName()
                onSecondButtonClicked: page.run(name)
            }
        }
    }
}
