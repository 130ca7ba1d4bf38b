import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The parallel coin validator's general settings: on or off, the decimals and the overpay.
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null

    objectName: "paymentValidatorSettingsView"
    action: MenuItem.ActionValidatorSettings
    title: qsTr("General Parameters") + tr.bind
    subtitle: qsTr("Validator General settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true

    content: TechnicalPageContent {
        id: page

        // The overpay entries in their order: cleared (true), kept (false).
        readonly property var overpayEntries: ["ON - Overpay credit cleared", "OFF - Overpay credit kept"]

        function init() {
            var settings = root.paymentSettings
            if (!settings)
                return
            validatorEnabled.initialValue = settings.validatorEnabled
            validatorEnabled.reset()
            decimalPoint.initialValue = settings.decimalPoint
            decimalPoint.reset()
            overpay.initialValue = overpayEntries[settings.overpayEnabled ? 0 : 1]
            overpay.reset()
            overpayTimeOut.initialValue = settings.overpayTimeOut
            overpayTimeOut.reset()
        }

        modified: validatorEnabled.modified || decimalPoint.modified || overpay.modified || overpayTimeOut.modified

        onPageShown: init()
        onPageCompleted: {
            init()
            root.pageHeight = Qt.binding(function() { return column.height })
        }
        onPageDestruction: root.pageHeight = 0
        onSave: {
            var settings = root.paymentSettings
            if (!settings)
                return
            var previous = [settings.validatorEnabled, settings.decimalPoint, settings.overpayEnabled,
                            settings.overpayTimeOut]
            settings.validatorEnabled = validatorEnabled.checked
            settings.decimalPoint = decimalPoint.value
            settings.overpayEnabled = overpay.currentIndex === 0
            settings.overpayTimeOut = overpayTimeOut.value
            var saved = root.currentConfig.savePaymentSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The settings keep what is stored; the page keeps the rows for another try.
                settings.validatorEnabled = previous[0]
                settings.decimalPoint = previous[1]
                settings.overpayEnabled = previous[2]
                settings.overpayTimeOut = previous[3]
                return
            }
            init()
        }
        onDiscard: init()

        Column {
            id: column

            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: validatorEnabled

                objectName: "validatorEnabled"
                width: parent.width
                label: qsTr("Enable Validator") + tr.bind
                description: qsTr("Enable or disable validator") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: decimalPoint

                objectName: "decimalPoint"
                width: parent.width
                label: qsTr("Position of decimal point") + tr.bind
                min: 0
                max: 3
            }
            TechnicalComboBoxWithDialogRow {
                id: overpay

                objectName: "overpayEnabled"
                width: parent.width
                label: qsTr("Overpay enable") + tr.bind
                dialogTitle: qsTr("Enable or disable overpay") + tr.bind
                model: page.overpayEntries
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalPickerWithKeypadRow {
                id: overpayTimeOut

                objectName: "overpayTimeOut"
                width: parent.width
                label: qsTr("Overpay timeout (s)") + tr.bind
                description: qsTr("Set overpay timeout in secondes") + tr.bind
                min: 1
                max: 600
            }
        }
    }
}
