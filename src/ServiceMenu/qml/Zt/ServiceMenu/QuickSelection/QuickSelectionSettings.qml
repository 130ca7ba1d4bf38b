import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Whether customers may type a quick-selection code, and after how many days a change of the codes stops being
// announced.
ConfigurationView {
    id: root

    readonly property var manager: generalSettings ? generalSettings.quickSelectionManager : null

    objectName: "quickSelectionSettings"
    action: MenuItem.ActionQuickSelectionSettings
    title: qsTr("Quick Selection Settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
    availabilityCondition: true

    content: TechnicalPageContent {
        id: page

        function init() {
            enabledRow.initialValue = root.manager ? root.manager.enabled : false
            delay.initialValue = root.manager ? root.manager.warningMessageDelay : 1
            enabledRow.reset()
            delay.reset()
        }

        modified: enabledRow.modified || delay.modified

        onPageCompleted: init()
        onPageShown: init()
        onSave: {
            if (!root.manager) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            root.manager.enabled = enabledRow.checked
            root.manager.warningMessageDelay = Math.round(delay.value)
            guiManager.serviceMenuModule.displaySaveToast(root.currentConfig.saveQuickSelectionSettings())
            init()
        }
        onDiscard: {
            enabledRow.reset()
            delay.reset()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enabledRow

                objectName: "quickSelectionEnabled"
                width: parent.width
                label: qsTr("Enabled Quick Selection") + tr.bind
                enabled: root.manager !== null
            }
            TechnicalPickerWithKeypadRow {
                id: delay

                objectName: "warningMessageDelay"
                width: parent.width
                label: qsTr("Warning message delay (in days)") + tr.bind
                description: qsTr("Show warning message after .. days") + tr.bind
                min: 1
                max: 30
                decimalPoint: 0
                enabled: root.manager !== null
            }
        }
    }
}
