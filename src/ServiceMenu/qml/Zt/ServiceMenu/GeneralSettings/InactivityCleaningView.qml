import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The inactivity rinsing of each kind the machine has: after how long without a drink it starts and with which
// dose. The tea kinds are edited in hours; every time is stored in minutes.
ConfigurationView {
    id: root

    readonly property var machineSettings: currentConfig ? currentConfig.machineSettings : null
    readonly property var cleaningSettings: machineSettings ? machineSettings.cleaningSettings : null
    readonly property var physicalMachine: currentConfig ? currentConfig.physicalMachine : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null

    objectName: "inactivityCleaningView"
    action: MenuItem.ActionInactivitySettings
    //: used to set up parameters to manage inactivity rinsing behaviour
    title: qsTr("Inactivity rinsing settings") + tr.bind
    subtitle: qsTr("Set inactivity rinsing settings") + tr.bind
    description: qsTr("Set inactivity parameter before start automatic rinsing") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cleaning.png"

    content: TechnicalPageContent {
        id: page

        readonly property var entries: root.cleaningSettings ? root.cleaningSettings.inactivitiyCleaning : []
        property bool changed: false

        function isTea(kind) {
            return kind === CleaningSettings.RinsingTeaBrewer || kind === CleaningSettings.RinsingTeaUmount
        }

        function isShown(kind) {
            var physical = root.physicalMachine
            switch (kind) {
            case CleaningSettings.RinsingCompleteMachine:
                return true
            case CleaningSettings.RinsingBrewer:
                return root.settings !== null && root.settings.hasRinsingWithTablet === true && physical !== null
                        && physical.hasBrewer1
            case CleaningSettings.RinsingBrewerWithTablet:
                return physical !== null && physical.hasBrewer1
            case CleaningSettings.RinsingTeaBrewer:
            case CleaningSettings.RinsingTeaUmount:
                return physical !== null && physical.hasTeaBrewer
            }
            return false
        }

        modified: changed

        onSave: {
            logger.qmlEventLogParameter(qsTr("Inactivity settings saved") + tr.bind)
            var saved = root.cleaningSettings !== null && root.cleaningSettings.saveInactivityList()
            changed = false
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            var restored = root.cleaningSettings !== null && root.cleaningSettings.discardInactivityList()
            changed = false
            guiManager.serviceMenuModule.displayDiscardToast(restored)
        }

        Column {
            id: blocks

            // The kinds shown, for the separators.
            readonly property var shownKinds: {
                var kinds = []
                for (var i = 0; i < page.entries.length; ++i) {
                    if (page.isShown(page.entries[i].module))
                        kinds.push(i)
                }
                return kinds
            }

            width: parent.width
            spacing: root.vSpacing

            Repeater {
                objectName: "inactivities"
                model: page.entries

                Column {
                    readonly property var entry: modelData
                    readonly property bool tea: page.isTea(entry.module)

                    objectName: "inactivity" + entry.module
                    width: parent.width
                    spacing: root.vSpacing
                    visible: page.isShown(entry.module)

                    RinsingKindTitle {
                        kind: entry.module
                        listing: RinsingKindTitle.Inactivity
                    }
                    TechnicalCheckBoxRow {
                        objectName: "inactivityEnable"
                        width: parent.width
                        label: qsTr("Enable") + tr.bind
                        description: qsTr("Enable/Disable Inactivity manage") + tr.bind
                        checked: entry.enable
                        onCheckedChangedByUser: {
                            entry.enable = checked
                            checked = Qt.binding(function() { return entry.enable })
                            page.changed = true
                        }
                    }
                    TechnicalPickerWithKeypadRow {
                        objectName: "inactivityTime"
                        width: parent.width
                        label: qsTr("Time") + tr.bind
                        description: qsTr("Delta Time before Cleaning Warning") + tr.bind
                        keypadTitle: label
                        min: 1
                        max: 2000
                        unitText: (tea ? qsTr("hours") : qsTr("minutes")) + tr.bind
                        initialValue: tea ? Math.floor(entry.time / 60) : entry.time
                        onValueChangedByUser: {
                            entry.time = tea ? value * 60 : value
                            reset()
                            page.changed = true
                        }
                    }
                    TechnicalPickerWithKeypadRow {
                        objectName: "inactivityDose"
                        width: parent.width
                        label: qsTr("Cleaning dose") + tr.bind
                        description: qsTr("Set dose of inactivity cleaning") + tr.bind
                        keypadTitle: label
                        min: 0
                        max: 2000
                        unitText: qsTr("ml") + tr.bind
                        initialValue: entry.dose
                        onValueChangedByUser: {
                            entry.dose = value
                            reset()
                            page.changed = true
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: blocks.shownKinds.length > 0 && blocks.shownKinds[blocks.shownKinds.length - 1] !== index
                        color: "#a0a0a0"
                    }
                }
            }
        }
    }
}
