import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Clears the machine's information and statistics (the machine database), and the last configuration choice
// when asked, so that the machine starts as on its first power-on. Refused on Windows outside debug builds.
BaseView {
    id: root

    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
    readonly property bool allowed: typeof os === "undefined" || os !== CoreEnvironment.Windows || debugMode

    objectName: "resetFirstPowerOnView"
    action: MenuItem.ActionResetToFirstOn
    title: qsTr("Reset to first power ON") + tr.bind

    content: TechnicalPageContent {
        id: page

        function ask() {
            if (!root.allowed) {
                guiManager.displayToast(qsTr("Not allowed on this operating system") + tr.bind)
                return
            }
            globalConfirmDialog.title = qsTr("Clear all machine info and statistics") + tr.bind
            globalConfirmDialog.text = qsTr("Are you sure to reset the machine to first power on ? The operation can't be undone, and you'll need to reset the machine")
                                       + tr.bind
            globalConfirmDialog.target = resetQuestion
            globalConfirmDialog.show()
        }

        onPageShown: alsoConfiguration.checked = false
        onPageCompleted: alsoConfiguration.checked = false

        QtObject {
            id: resetQuestion

            function confirmed() {
                // The database is closed even when a file stays: the machine needs its reset either way.
                serviceMenuTree.isResetNeed = true
                var choiceCleared = !alsoConfiguration.checked || machine.deleteConfigurationInitFile()
                if (machine.deleteMachineDB() && choiceCleared)
                    guiManager.displayToast(qsTr("Clear completed, Please switch off the machine") + tr.bind)
                else
                    guiManager.serviceMenuModule.displaySaveToast(false)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalButtonRow {
                objectName: "clearMachineInformation"
                width: parent.width
                buttonText: qsTr("Clear all machine information and statistics") + tr.bind
                onClicked: page.ask()
            }

            TechnicalCheckBoxRow {
                id: alsoConfiguration

                objectName: "resetConfigurationChoice"
                width: parent.width
                label: qsTr("Reset also Configuration choice") + tr.bind
            }
        }
    }
}
