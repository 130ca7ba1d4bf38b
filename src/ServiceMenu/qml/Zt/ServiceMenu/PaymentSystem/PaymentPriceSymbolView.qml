import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The currency symbol the prices are shown with, chosen among the payment's symbols and stored in the
// configuration's payment settings.
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null

    objectName: "paymentPriceSymbolView"
    action: MenuItem.ActionCurrencySelection
    title: qsTr("Currency symbol") + tr.bind
    subtitle: qsTr("Currency symbol selection") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    availabilityCondition: true

    content: TechnicalPageContent {
        id: page

        // Entries with the shown text and the stored symbol.
        readonly property var symbols: typeof payment !== "undefined" && payment ? payment.currencySymbolList() : []

        function init() {
            currency.initialValue = root.paymentSettings
                    ? currency.findTextBasedOnValue(root.paymentSettings.currency) : ""
            currency.reset()
        }

        modified: currency.modified

        onPageCompleted: init()
        onPageShown: init()
        onSave: {
            var settings = root.paymentSettings
            var entry = currency.currentModelItem
            if (!settings || !entry) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            var previous = settings.currency
            settings.currency = entry.value
            var saved = root.currentConfig.savePaymentSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The settings keep what is stored; the page keeps the choice for another try.
                settings.currency = previous
                return
            }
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
                id: currency

                objectName: "currencySelection"
                width: parent.width
                label: qsTr("Currency selection") + tr.bind
                dialogTitle: qsTr("Currency selection") + tr.bind
                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                model: page.symbols
                useModelDataText: true
                enabled: root.paymentSettings !== null
            }
        }
    }
}
