import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// Chooses the configuration group among the files of the groups folder, then one of its configurations. The menu
// frame opens this page while no configuration is loaded, so it needs none itself.
BaseView {
    id: root

    readonly property var group: configurationManager.hasConfigurationGroup ? configurationManager.configurationGroup
                                                                             : null

    function localPath(url) {
        var path = String(url)
        return path.indexOf("file://") === 0 ? decodeURIComponent(path.substring(7)) : path
    }

    action: MenuItem.ActionSelect
    title: qsTr("Configuration selection") + tr.bind
    subtitle: qsTr("Select group and configuration") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            function openSelectedGroup() {
                if (!groups.isFileSelected)
                    return
                if (!configurationManager.setConfigurationGroup(groups.selectedFile)) {
                    guiManager.displayToast(configurationManager.lastErrorString)
                    return
                }
                groups.clearSelection()
                chooseConfiguration()
            }

            function chooseConfiguration() {
                if (!root.group)
                    return
                chooser.show()
            }

            function openConfiguration(id) {
                if (!configurationManager.setConfiguration(id)) {
                    guiManager.displayToast(configurationManager.lastErrorString)
                    return
                }
                serviceMenuModule.isIgnoreInactivityTimer = false
                guiManager.displayToast(qsTr("Configuration loaded.") + tr.bind)
            }

            onPageShown: groups.update()
            onPageHidden: chooser.close()

            // The dialogs centred on the page do not count in its height.
            implicitHeight: mainColumn.height

            Column {
                id: mainColumn

                width: parent.width - 40
                x: 20
                spacing: 20
                topPadding: 20

                TechnicalLabelTextRow {
                    objectName: "currentGroupRow"
                    width: parent.width
                    label: qsTr("Configuration Group") + tr.bind
                    text: root.group ? root.group.label : ""
                }
                TechnicalLabelTextRow {
                    objectName: "currentConfigurationRow"
                    width: parent.width
                    label: qsTr("Configuration") + tr.bind
                    text: configurationManager.hasConfiguration ? configurationManager.configuration.label : ""
                }
                ZTFileBrowser {
                    id: groups

                    objectName: "groupBrowser"
                    width: parent.width
                    height: 480
                    rootFolder: root.localPath(configurationManager.configurationGroupsFolderPath)
                    nameFilters: ["*." + configurationManager.unencryptedExtension,
                        "*." + configurationManager.encryptedGroupExtension,
                        "*." + configurationManager.oldEncryptedExtension]
                    showDirs: false
                    displayFileExtensions: false
                }
                Column {
                    width: parent.width
                    spacing: 20

                    TechnicalButton {
                        objectName: "openGroupButton"
                        width: parent.width
                        height: 70
                        enabled: groups.isFileSelected
                        text: qsTr("Open Configuration Group") + tr.bind
                        onClicked: page.openSelectedGroup()
                    }
                    TechnicalButton {
                        objectName: "chooseConfigurationButton"
                        width: parent.width
                        height: 70
                        enabled: root.group !== null
                        text: qsTr("Select Configuration") + tr.bind
                        onClicked: page.chooseConfiguration()
                    }
                }
            }

            ZTConfigurationChooser {
                id: chooser

                objectName: "configurationChooser"
                title: qsTr("Select Configuration") + tr.bind
                groupName: root.group ? root.group.label : ""
                model: root.group ? root.group.configurations : []
                currentId: configurationManager.hasConfiguration ? configurationManager.configuration.id : -1
                onConfigurationChosen: page.openConfiguration(id)
            }
        }
    }
}
