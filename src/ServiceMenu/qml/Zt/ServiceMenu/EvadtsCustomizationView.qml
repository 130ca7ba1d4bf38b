import QtQuick 2.15
import com.zt 1.0
import "Components"

// Which EVA-DTS fields customisation the report uses, among the modes this machine offers.
ConfigurationView {
    id: root

    readonly property QtObject settings: currentConfig ? currentConfig.evadtsCustomizationSettings : null

    objectName: "evadtsCustomizationView"
    action: MenuItem.ActionEvadtsCustomization
    title: qsTr("EVA-DTS customization") + tr.bind
    subtitle: qsTr("Set EVA-DTS customization parameters") + tr.bind
    description: qsTr("Set EVA-DTS customization parameters for your coffee machine") + tr.bind

    content: TechnicalPageContent {
        id: page

        // The stored mode's entry; empty when this machine does not offer the stored mode.
        function init() {
            var entry = ""
            if (root.settings) {
                var index = root.settings.customizationIndexFromMode(root.settings.customizationMode)
                var modes = root.settings.customizationModeModelStrings
                if (index >= 0 && index < modes.length)
                    entry = modes[index]
            }
            customization.initialValue = entry
            customization.reset()
        }

        modified: customization.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var saved = false
            if (root.settings && customization.currentIndex >= 0) {
                var previous = root.settings.customizationMode
                root.settings.customizationMode = root.settings.customizationModeFromIndex(customization.currentIndex)
                saved = root.currentConfig.saveEvadtsCustomizationSettings()
                if (!saved)
                    root.settings.customizationMode = previous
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
            spacing: root.vSpacing

            TechnicalComboBoxWithDialogRow {
                id: customization

                objectName: "customizationMode"
                width: parent.width
                label: qsTr("EVADTS fields customization") + tr.bind
                description: qsTr("Select EVADTS fields customization") + tr.bind
                dialogTitle: label
                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                model: root.settings ? root.settings.customizationModeModelStrings : []
            }
        }
    }
}
