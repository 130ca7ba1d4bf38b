import QtQuick 2.15
import com.zt 1.0
import "Components"

// The end-of-line test switch of the running configuration.
ConfigurationView {
    id: root

    objectName: "endLineTestView"
    action: MenuItem.ActionNone
    title: "End Line Test"
    subtitle: "End of line test variables"
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"

    content: TechnicalPageContent {
        id: page

        modified: enableRow.modified

        function reload() {
            enableRow.initialValue = root.currentConfig ? root.currentConfig.endLineTestEnabled : false
            enableRow.reset()
        }

        onPageShown: reload()
        onSave: {
            var saved = root.currentConfig !== null
            if (saved)
                root.currentConfig.endLineTestEnabled = enableRow.checked
            reload()
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            reload()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enableRow

                objectName: "endLineTestEnabled"
                width: parent.width
                label: "Enable end line test operations"
                description: "Set if end line test variable is enable or not"
            }
        }
    }
}
