import QtQuick 2.15
import com.zt 1.0
import "Components"

// How the two stirrer columns of a dual stirrer are used. Save stores the choice and sends it to the actuator
// board.
InputOutputSettingsView {
    id: root

    readonly property bool dualStirrer: physicalMachine !== null && physicalMachine.hasDualStirrer

    objectName: "stirrerSettings"
    action: MenuItem.ActionStirrerSettings
    title: qsTr("Stirrer Settings") + tr.bind
    subtitle: qsTr("Stirrer working mode") + tr.bind
    // The module's cup picture stands for the cup dispenser's.
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cup.png"
    extraCondition: dualStirrer

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.machineSettings

            function init() {
                if (!settings)
                    return
                management.initialValue = settings.stirrerDualManagementAsString
                management.reset()
            }

            function saveAll() {
                root.logEvent(qsTr("Stirrer settings save") + tr.bind)
                var saved = settings.saveStirrerSettings(Math.max(0, management.currentIndex))
                if (saved)
                    saved = root.erogationManager !== null && root.erogationManager.sendChangeDualStirrerManagement()
                root.saveToast(saved)
                init()
            }

            objectName: "stirrerBody"
            enabled: root.dualStirrer
            modified: management.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!settings) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: management

                    objectName: "stirrerManagement"
                    width: parent.width
                    label: qsTr("Stirrer management") + tr.bind
                    description: qsTr("Set stirrer management") + tr.bind
                    dialogTitle: qsTr("Set stirrer management") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.settings ? page.settings.stirrerDualManagementTypeModel : []
                }
            }
        }
    }
}
