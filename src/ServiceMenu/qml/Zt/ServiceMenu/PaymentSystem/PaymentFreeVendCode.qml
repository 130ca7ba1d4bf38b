import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The free-vend codes a customer types to get one beverage or every beverage free: the switch and the two codes,
// each edited on the shared keypad (digits only, at most 4). The event log names the save, never a code.
BaseView {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var currentConfig: hasConfiguration ? configurationManager.configuration : null
    readonly property var generalSettings: currentConfig ? currentConfig.generalSettings : null
    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null
    readonly property bool qrCodeOff: generalSettings !== null && generalSettings.qrcodeMode === GeneralSettings.QRCodeOff

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    function closeKeypads() {
        if (typeof globalKeypad !== "undefined" && globalKeypad && globalKeypad.visible)
            globalKeypad.close()
        if (typeof globalKeyboard !== "undefined" && globalKeyboard && globalKeyboard.visible)
            globalKeyboard.close()
    }

    objectName: "paymentFreeVendCode"
    action: MenuItem.ActionPaymentFreeVendCode
    title: qsTr("Free Vend Code") + tr.bind
    subtitle: qsTr("Set free vend password") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
    availabilityCondition: hasConfiguration && qrCodeOff
    // Without a configuration the frame asks for one; with QR codes the page is not offered.
    onAvailabilityErrorTriggered: {
        if (hasConfiguration)
            guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
        else
            askForConfiguration()
    }

    content: TechnicalPageContent {
        id: page

        readonly property var codeRows: [singleCode, allCode]

        function init() {
            var settings = root.paymentSettings
            enabledRow.initialValue = settings ? settings.freeVendCodeEnabled : false
            singleCode.initialCode = settings ? settings.freeVendSingleCode : ""
            allCode.initialCode = settings ? settings.freeVendCode : ""
            enabledRow.reset()
            for (var row of codeRows)
                row.reset()
        }

        modified: enabledRow.modified || singleCode.modified || allCode.modified

        onPageCompleted: init()
        onPageShown: init()
        onPageHidden: root.closeKeypads()
        onSave: {
            var settings = root.paymentSettings
            if (!settings) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            var previous = [settings.freeVendCodeEnabled, settings.freeVendSingleCode, settings.freeVendCode]
            settings.freeVendCodeEnabled = enabledRow.checked
            settings.freeVendSingleCode = singleCode.code
            settings.freeVendCode = allCode.code
            if (!root.currentConfig.savePaymentSettings()) {
                // The settings keep what is stored; the page keeps the typed codes.
                settings.freeVendCodeEnabled = previous[0]
                settings.freeVendSingleCode = previous[1]
                settings.freeVendCode = previous[2]
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            logger.qmlEventLogParameter("Machine free vend code Saved")
            guiManager.displayToast(qsTr("Machine Machine free vend code Saved") + tr.bind)
            init()
        }
        onDiscard: {
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enabledRow

                objectName: "freeVendCodeEnabled"
                width: parent.width
                label: qsTr("FreeVend Code Enabled") + tr.bind
                description: qsTr("Set if manage of free vend code is enabled") + tr.bind
            }
            FreeVendCodeRow {
                id: singleCode

                objectName: "freeVendSingleCode"
                width: parent.width
                label: qsTr("Single beverage Free Vend code: ") + tr.bind
                description: qsTr("Set code for erogate a single beverage") + tr.bind
                keypadTitle: qsTr("Code for single free vend beverage") + tr.bind
            }
            FreeVendCodeRow {
                id: allCode

                objectName: "freeVendCode"
                width: parent.width
                label: qsTr("All beverages Free Vend code: ") + tr.bind
                description: qsTr("Set code for erogate all beverages in free vend") + tr.bind
                keypadTitle: qsTr("Code for free vend beverage") + tr.bind
            }
        }
    }
}
