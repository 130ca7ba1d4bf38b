import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The price variation of a product served in the customer's own cup: a money amount, or an Executive price-line
// variation with the Executive protocol in a type other than Standard. Shown in currency units, stored in minor
// units (times 10 to the power of the payment's decimals).
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null
    readonly property bool hasPayment: typeof payment !== "undefined" && payment !== null
    readonly property int decimals: hasPayment ? payment.decimals : 0
    readonly property real scale: Math.pow(10, decimals)
    readonly property bool executiveLines: hasPayment && payment.generalProtocol === Payment.GeneralProtocolExe
                                           && payment.executiveType !== Payment.ExecutiveTypeStandard
    readonly property bool hasOwnCupDiscount: typeof guiSettings !== "undefined" && guiSettings !== null
                                              && guiSettings.hasOwnCupDiscount

    objectName: "paymentOwnCupPrice"
    action: MenuItem.ActionOwnCupPrice
    title: qsTr("Own cup price") + tr.bind
    subtitle: qsTr("Own cup price selection") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cup.png"
    hidden: currentConfig !== null && currentConfig.physicalMachine !== null
            && currentConfig.physicalMachine.isSemiautomatic
    availabilityCondition: true

    content: TechnicalPageContent {
        id: page

        function init() {
            var settings = root.paymentSettings
            price.initialValue = settings ? settings.ownCupDiscount / root.scale : 0
            line.initialValue = settings ? settings.ownCupLineDiscount : 0
            price.reset()
            line.reset()
        }

        modified: price.modified || line.modified

        onPageCompleted: init()
        onPageShown: init()
        onSave: {
            var settings = root.paymentSettings
            if (!settings) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (!price.modified && !line.modified) {
                guiManager.serviceMenuModule.displaySaveToast(true)
                return
            }
            var previous = [settings.ownCupDiscount, settings.ownCupLineDiscount]
            if (price.modified)
                settings.ownCupDiscount = Math.round(price.value * root.scale)
            if (line.modified)
                settings.ownCupLineDiscount = Math.round(line.value)
            var saved = root.currentConfig.savePaymentSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The settings keep what is stored; the page keeps the typed values for another try.
                settings.ownCupDiscount = previous[0]
                settings.ownCupLineDiscount = previous[1]
                return
            }
            configurationManager.updatePaymentExecutiveLines()
            init()
        }
        onDiscard: {
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: price

                readonly property real limit: root.paymentSettings ? root.paymentSettings.maximumPrice / root.scale : 0

                objectName: "ownCupPrice"
                width: parent.width
                visible: root.hasOwnCupDiscount && !root.executiveLines
                label: qsTr("Own cup price variation") + tr.bind
                decimalPoint: root.decimals
                stepValue: 1 / root.scale
                min: -limit
                max: limit
                unitText: root.hasPayment ? payment.currency : ""
            }
            TechnicalPickerWithKeypadRow {
                id: line

                readonly property int limit: root.hasPayment ? payment.executiveMaxLine : 0

                objectName: "ownCupLine"
                width: parent.width
                visible: root.hasOwnCupDiscount && root.executiveLines
                label: qsTr("Own cup line variation") + tr.bind
                decimalPoint: 0
                min: -limit
                max: limit
                unitText: qsTr("line") + tr.bind
            }
        }
    }
}
