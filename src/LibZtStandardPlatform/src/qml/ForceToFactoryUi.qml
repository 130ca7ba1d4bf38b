import QtQuick 2.15
import com.zt.controls 1.0

// Recovery of a configuration group that could not be opened: a factory file, a stored group or a technician
// backup replaces it, then one of its configurations is chosen.
Rectangle {
    id: forceToFactory

    readonly property QtObject layout: window.appLayout
    readonly property real fontFactor: layout ? layout.firstUseFontFactor : 1
    readonly property bool hasConfigurationGroup: configurationManager.hasConfigurationGroup
    // 0: factory files, 1: stored groups, 2: technician backups.
    property int currentTab: 0
    property int selectedConfigurationId: -1
    readonly property var folders: [ConfigurationsFactoryPath, ConfigurationsPath, ConfigurationsBackupPath]
    // Stored groups are plain or, with enciphered groups, of the manager's enciphered suffix.
    readonly property var filters: [["*.factory"], ["*.sqlite", "*." + configurationManager.encryptedGroupExtension],
        ["*.backup"]]
    readonly property bool isFileSelected: fileBrowser.isFileSelected
    readonly property string selectedFile: fileBrowser.isFileSelected ? fileBrowser.selectedFile : ""

    function selectTab(index) {
        if (currentTab === index)
            return
        currentTab = index
        fileBrowser.clearSelection()
        fileBrowser.update()
    }

    function localPath(file) {
        var path = String(file)
        return path.indexOf("file://") === 0 ? decodeURIComponent(path.substring(7)) : path
    }

    function toastResult(done, successText) {
        guiManager.displayToast(done ? successText : configurationManager.lastErrorString)
    }

    function apply() {
        if (!hasConfigurationGroup) {
            if (!isFileSelected) {
                guiManager.displayToast(qsTr("Please select a Configuration Group") + tr.bind)
                return
            }
            var path = localPath(selectedFile)
            if (currentTab === 1)
                toastResult(configurationManager.setConfigurationGroup(path),
                            qsTr("Configuration group load successfully") + tr.bind)
            else
                toastResult(configurationManager.restoreConfigurationGroupFromFactoryAndOpen(path),
                            qsTr("Configuration group restored and opened") + tr.bind)
            return
        }
        if (selectedConfigurationId < 0) {
            guiManager.displayToast(qsTr("Please select a Configuration") + tr.bind)
            return
        }
        toastResult(configurationManager.setConfiguration(selectedConfigurationId),
                    qsTr("Configuration group restored and opened") + tr.bind)
    }

    color: "#f0f0f0"

    onHasConfigurationGroupChanged: selectedConfigurationId = -1
    onVisibleChanged: {
        if (visible && !hasConfigurationGroup)
            fileBrowser.update()
    }

    Timer {
        id: applyTimer

        interval: 10
        onTriggered: {
            forceToFactory.apply()
            globalPleaseWaitDialog.close()
        }
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: forceToFactory.layout ? forceToFactory.layout.firstUseLayoutVerticalMargin + 40 : 50
        anchors.leftMargin: forceToFactory.layout ? forceToFactory.layout.firstUseTitleHorizontalMargins : 100
        anchors.rightMargin: anchors.leftMargin
        spacing: forceToFactory.layout ? forceToFactory.layout.firstUseLayoutSpacing : 15

        Text {
            objectName: "forceToFactoryTitle"
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "#202020"
            font.pixelSize: 30 * forceToFactory.fontFactor
            font.bold: true
            text: qsTr("Configuration group couldn't be loaded, please use one of the backup, or factory database.")
                  + tr.bind
        }

        // The file view, while no group is open.
        Column {
            objectName: "groupFileView"
            visible: !forceToFactory.hasConfigurationGroup
            width: parent.width
            spacing: forceToFactory.layout ? forceToFactory.layout.firstUseSecondLayoutSpacing : 10

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                color: "#202020"
                font.pixelSize: 24 * forceToFactory.fontFactor
                text: qsTr("Select the configuration group database to be restored") + tr.bind
            }

            Row {
                id: tabs

                width: parent.width
                height: forceToFactory.layout ? forceToFactory.layout.firstUseTabHeight : 50

                Repeater {
                    model: [
                        { "name": "factoryTab", "text": qsTr("Factory Settings") + tr.bind, "shown": true },
                        { "name": "loadedGroupTab", "text": qsTr("Loaded ConfigurationGroup") + tr.bind, "shown": true },
                        { "name": "backupTab", "text": qsTr("Technician Backup") + tr.bind,
                          "shown": guiSettings.hasTechnicianBackup }
                    ]

                    ZTTab {
                        objectName: modelData.name
                        visible: modelData.shown
                        width: tabs.width / (guiSettings.hasTechnicianBackup ? 3 : 2)
                        height: tabs.height
                        pixelSize: 22 * forceToFactory.fontFactor
                        text: modelData.text
                        active: forceToFactory.currentTab === index
                        onClicked: forceToFactory.selectTab(index)
                    }
                }
            }

            ZTFileBrowser {
                id: fileBrowser

                objectName: "groupFileBrowser"
                width: parent.width
                height: forceToFactory.layout ? forceToFactory.layout.firstUseBackupBrowserHeight : 400
                folder: forceToFactory.folders[forceToFactory.currentTab]
                rootFolder: forceToFactory.folders[forceToFactory.currentTab]
                nameFilters: forceToFactory.filters[forceToFactory.currentTab]
                showFiles: true
                showDirs: false
                showDotAndDotDot: false
                displayFileExtensions: false
            }
        }

        // The configuration list, once a group is open.
        Column {
            objectName: "configurationView"
            visible: forceToFactory.hasConfigurationGroup
            width: parent.width
            spacing: forceToFactory.layout ? forceToFactory.layout.firstUseSecondLayoutSpacing : 10

            Text {
                color: "#202020"
                font.pixelSize: 24 * forceToFactory.fontFactor
                text: qsTr("Select a configuration") + tr.bind
            }

            ListView {
                id: configurationList

                objectName: "configurationList"
                width: forceToFactory.layout ? Math.min(parent.width, forceToFactory.layout.firstUseConfLayoutWidth)
                                             : parent.width
                height: forceToFactory.layout ? forceToFactory.layout.firstUseConfLayoutHeight : 400
                clip: true
                spacing: 4
                model: forceToFactory.hasConfigurationGroup && configurationManager.configurationGroup
                       ? configurationManager.configurationGroup.configurations : []

                delegate: Rectangle {
                    objectName: "configuration_" + modelData.id
                    width: configurationList.width
                    height: (forceToFactory.layout ? forceToFactory.layout.firstUseListViewDelegateHeight : 50)
                            * forceToFactory.fontFactor
                    color: forceToFactory.selectedConfigurationId === modelData.id ? "#9fc5e8" : "white"
                    border.color: "#a0a0a0"

                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 10

                        Text {
                            font.pixelSize: 22 * forceToFactory.fontFactor
                            color: "#202020"
                            text: modelData.label
                        }

                        Text {
                            font.pixelSize: 16 * forceToFactory.fontFactor
                            color: "#505050"
                            text: "(#" + modelData.id + ") " + modelData.description
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: forceToFactory.selectedConfigurationId = modelData.id
                    }
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: 20

            ZTButton {
                objectName: "forceToFactoryBackButton"
                visible: forceToFactory.hasConfigurationGroup
                text: qsTr("Back") + tr.bind
                onClicked: configurationManager.resetConfigurationGroup()
            }

            ZTButton {
                objectName: "forceToFactoryNextButton"
                text: qsTr("Next") + tr.bind
                onClicked: {
                    globalPleaseWaitDialog.show()
                    applyTimer.restart()
                }
            }
        }
    }
}
