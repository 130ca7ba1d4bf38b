import QtQuick 2.15
import com.zt 1.0
import "Components"

// How the EVA-DTS interval counters are reset after a read-out, and the resets of the statistics by scope: each
// button clears its scope at once and tells the result.
ConfigurationView {
    id: root

    readonly property QtObject settings: currentConfig ? currentConfig.evadtsCustomizationSettings : null
    readonly property bool slavesEnabled: currentConfig !== null && currentConfig.slaveMachinesSettings.enabled
    readonly property bool coffeeToGoEnabled: currentConfig !== null && currentConfig.coffeeToGoSettings.enabled

    objectName: "resetStatisticsView"
    action: MenuItem.ActionResetStatistics
    title: qsTr("Reset Statistics") + tr.bind
    description: qsTr("Click to Reset all Statistics") + tr.bind

    content: TechnicalPageContent {
        id: page

        function init() {
            resetMode.initialValue = root.settings ? root.settings.evadtsResetModeToString(root.settings.evadtsResetMode)
                                                   : ""
            resetMode.reset()
        }

        function clear(scope) {
            var done = machine.clearEvadtsStatistics(scope, false)
            guiManager.displayToast(done ? qsTr("Reset successful") + tr.bind : qsTr("Failed to reset") + tr.bind)
        }

        modified: resetMode.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var saved = false
            if (root.settings && resetMode.currentIndex >= 0) {
                var previous = root.settings.evadtsResetMode
                root.settings.evadtsResetMode = resetMode.currentIndex
                saved = root.currentConfig.saveEvadtsCustomizationSettings()
                if (!saved)
                    root.settings.evadtsResetMode = previous
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            // A refused store keeps the page modified.
            if (saved)
                init()
        }
        onDiscard: {
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: 20

            TechnicalComboBoxWithDialogRow {
                id: resetMode

                objectName: "resetMode"
                width: parent.width
                label: qsTr("Reset mode") + tr.bind
                description: qsTr("Select Reset mode for EVADTS") + tr.bind
                dialogTitle: label
                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                model: root.settings ? root.settings.evadtsResetModeModel : []
            }

            Grid {
                id: buttons

                width: parent.width
                columns: 2
                spacing: 20

                Repeater {
                    model: [
                        { name: "resetAll", text: QT_TR_NOOP("Reset All"), scope: Statistics.ResetAll, shown: true },
                        { name: "resetMaster", text: QT_TR_NOOP("Reset Master"), scope: Statistics.ResetMaster,
                          shown: true },
                        { name: "resetSlave", text: QT_TR_NOOP("Reset Slave S&F"), scope: Statistics.ResetSlave,
                          shown: root.slavesEnabled },
                        { name: "resetCoffeeToGo", text: QT_TR_NOOP("Reset CoffeeToGo"),
                          scope: Statistics.ResetCoffeeToGo, shown: root.coffeeToGoEnabled }
                    ]

                    TechnicalButton {
                        objectName: modelData.name
                        width: (buttons.width - buttons.spacing) / 2
                        height: 100
                        visible: modelData.shown
                        text: qsTr(modelData.text) + tr.bind
                        onClicked: page.clear(modelData.scope)
                    }
                }
            }
        }
    }
}
