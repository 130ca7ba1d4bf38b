import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The Tavlo mobile-payment link on or off.
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null

    objectName: "tavloSettings"
    action: MenuItem.ActionTavloSettings
    title: qsTr("Tavlo settings") + tr.bind
    subtitle: qsTr("Tavlo general settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true

    content: TechnicalPageContent {
        id: page

        function init() {
            if (!root.paymentSettings)
                return
            enabledRow.initialValue = root.paymentSettings.tavloEnabled
            enabledRow.reset()
        }

        modified: enabledRow.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            if (!root.paymentSettings)
                return
            var previous = root.paymentSettings.tavloEnabled
            root.paymentSettings.tavloEnabled = enabledRow.checked
            var saved = root.currentConfig.savePaymentSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The settings keep what is stored; the page keeps the row for another try.
                root.paymentSettings.tavloEnabled = previous
                return
            }
            init()
        }
        onDiscard: init()

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enabledRow

                objectName: "tavloEnabled"
                width: parent.width
                label: qsTr("Enable") + tr.bind
                description: qsTr("Enable or disable Tavlo protocol") + tr.bind
            }
        }
    }
}
