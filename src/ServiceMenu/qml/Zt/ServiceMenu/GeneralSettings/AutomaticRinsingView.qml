import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The weekly schedule of automatic rinsing, edited on the technician menu's maintenance working copy: each timed
// rinsing has its module, day, hour and minute, and a mixer rinsing its mixers.
ConfigurationView {
    id: root

    readonly property QtObject maintenance: typeof guiManager !== "undefined" && guiManager
                                            && guiManager.serviceMenuModule ? guiManager.serviceMenuModule.maintenance
                                                                            : null
    readonly property var machineSettings: currentConfig ? currentConfig.machineSettings : null
    readonly property var cleaningSettings: machineSettings ? machineSettings.cleaningSettings : null
    readonly property var physicalMachine: currentConfig ? currentConfig.physicalMachine : null
    readonly property int maxRinsings: 10

    objectName: "automaticRinsingView"
    action: MenuItem.ActionAutomaticRinsing
    title: qsTr("Automatic Rinsing") + tr.bind
    subtitle: qsTr("Set rinsing events") + tr.bind
    description: qsTr("Set rinsing events for your coffee machine") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_automatic_cleaning.png"

    content: TechnicalPageContent {
        id: page

        readonly property var rinsings: root.maintenance ? root.maintenance.automaticCleanings : []
        readonly property var listDialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null

        modified: root.maintenance !== null && !root.maintenance.isInitialState

        onSave: {
            logger.qmlEventLogParameter(qsTr("Maintenance settings saved") + tr.bind)
            var saved = root.maintenance !== null && root.maintenance.save()
            machine.updateCleaningTimers(0)
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            var loaded = root.maintenance !== null && root.maintenance.load()
            guiManager.serviceMenuModule.displayDiscardToast(loaded)
        }

        Connections {
            target: typeof tr !== "undefined" ? tr : null

            function onLanguageChanged() {
                if (root.maintenance)
                    root.maintenance.load()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalButtonRow {
                objectName: "manualRinsingShortcut"
                width: parent.width
                label: qsTr("Shortcut to manual rinsing menu") + tr.bind
                description: qsTr("Click on button to go to manual rinsing menu") + tr.bind
                buttonText: qsTr("Go to manual rinsing") + tr.bind
                onClicked: serviceMenuTree.goToWithAction(MenuItem.ActionCleaning)
            }
            TechnicalCheckBoxRow {
                id: automatic

                objectName: "automaticRinsing"
                width: parent.width
                label: qsTr("Automatic rinsing") + tr.bind
                description: qsTr("Enable/Disable Automatic rinsing manage") + tr.bind
                checked: root.maintenance !== null && root.maintenance.isAutomaticCleaning
                onCheckedChangedByUser: {
                    if (root.maintenance)
                        root.maintenance.isAutomaticCleaning = checked
                    checked = Qt.binding(function() {
                        return root.maintenance !== null && root.maintenance.isAutomaticCleaning
                    })
                }
            }

            Repeater {
                objectName: "rinsings"
                model: automatic.checked ? page.rinsings : []

                Rectangle {
                    id: rinsingFrame

                    readonly property var rinsing: modelData
                    readonly property bool isMixerRinsing: rinsing.module === CleaningSettings.RinsingMixer
                    // Bumped when the rinsing's mixers change, for the buttons' state.
                    property int mixersRevision: 0

                    objectName: "rinsing" + index
                    width: parent.width
                    height: rinsingColumn.height + 20
                    color: "#e6e6e6"
                    border.color: "#a0a0a0"
                    border.width: 2
                    radius: 4

                    Connections {
                        target: rinsingFrame.rinsing

                        function onEnabledMixersListChanged() { rinsingFrame.mixersRevision++ }
                    }

                    Column {
                        id: rinsingColumn

                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 10

                        Row {
                            width: parent.width
                            height: 60
                            spacing: 10

                            ZTComboBoxWithDialogBase {
                                id: moduleBox

                                readonly property var kinds: root.cleaningSettings ? root.cleaningSettings.modulesEnabled
                                                                                   : []

                                objectName: "rinsingModule"
                                width: parent.width * 0.4
                                height: parent.height
                                dialog: page.listDialog
                                dialogTitle: qsTr("Choose Module") + tr.bind
                                model: kinds
                                initialValue: root.cleaningSettings ? root.cleaningSettings.modules[rinsingFrame.rinsing.module]
                                                                    : ""
                                onSelectionChangedByUser: {
                                    rinsingFrame.rinsing.module = CleaningSettings[kinds[index]]
                                    reset()
                                }
                            }
                            ZTComboBoxWithDialogBase {
                                id: dayBox

                                objectName: "rinsingDay"
                                width: parent.width * 0.25
                                height: parent.height
                                dialog: page.listDialog
                                dialogTitle: qsTr("Choose Day") + tr.bind
                                model: rinsingFrame.rinsing.days
                                initialValue: rinsingFrame.rinsing.day >= 1 && rinsingFrame.rinsing.day <= model.length
                                              ? model[rinsingFrame.rinsing.day - 1] : ""
                                onSelectionChangedByUser: {
                                    rinsingFrame.rinsing.day = index + 1
                                    reset()
                                }
                            }
                            ZTComboBoxWithDialogBase {
                                id: hourBox

                                objectName: "rinsingHour"
                                width: parent.width * 0.1
                                height: parent.height
                                dialog: page.listDialog
                                dialogTitle: qsTr("Choose Hour") + tr.bind
                                model: rinsingFrame.rinsing.hours
                                initialValue: String(rinsingFrame.rinsing.hour)
                                onSelectionChangedByUser: {
                                    rinsingFrame.rinsing.hour = index
                                    reset()
                                }
                            }
                            Text {
                                height: parent.height
                                text: ":"
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 24
                            }
                            ZTComboBoxWithDialogBase {
                                id: minuteBox

                                objectName: "rinsingMinute"
                                width: parent.width * 0.1
                                height: parent.height
                                dialog: page.listDialog
                                dialogTitle: qsTr("Choose Min") + tr.bind
                                model: rinsingFrame.rinsing.minutes
                                initialValue: String(rinsingFrame.rinsing.minute)
                                onSelectionChangedByUser: {
                                    rinsingFrame.rinsing.minute = index
                                    reset()
                                }
                            }
                            Image {
                                objectName: "deleteRinsing"
                                width: 50
                                height: 50
                                anchors.verticalCenter: parent.verticalCenter
                                source: "qrc:/cancel_icon.png"
                                fillMode: Image.PreserveAspectFit

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.maintenance.deleteTimeCleaning(rinsingFrame.rinsing)
                                }
                            }
                        }

                        Flow {
                            objectName: "rinsingMixers"
                            width: parent.width
                            layoutDirection: Qt.RightToLeft
                            spacing: 10
                            visible: rinsingFrame.isMixerRinsing

                            Repeater {
                                model: rinsingFrame.isMixerRinsing && root.physicalMachine
                                       ? root.physicalMachine.pumpsAscendingOrder : []

                                TechnicalButton {
                                    readonly property int logicalId: modelData.logicalId

                                    objectName: "rinsingMixer" + logicalId
                                    width: Math.max(160, label.implicitWidth + 30)
                                    height: 50
                                    visible: rinsingFrame.mixersRevision >= 0 && rinsingFrame.rinsing.isPumpInList(logicalId)
                                    text: qsTr(modelData.name) + tr.bind
                                    checked: rinsingFrame.mixersRevision >= 0 && rinsingFrame.rinsing.isMixerInList(logicalId)
                                    checkedColor: "red"
                                    onClicked: rinsingFrame.rinsing.setComponentRinseStatus(logicalId, !checked)
                                }
                            }
                        }
                    }
                }
            }

            TechnicalButton {
                objectName: "addRinsing"
                width: Math.min(parent.width, Math.max(400, implicitWidth))
                visible: automatic.checked
                enabled: page.rinsings.length < root.maxRinsings
                text: qsTr("Add automatic rinsing") + tr.bind
                onClicked: root.maintenance.addTimeCleaning()
            }
        }
    }
}
