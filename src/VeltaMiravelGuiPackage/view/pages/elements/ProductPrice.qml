import QtQuick 2.15
import com.zt 1.0

// The product's price in up to three lines: the coin (or main) price and the two cashless prices, each shown as
// the general settings' price visibility asks.
Column {
    id: root

    property QtObject product: null
    // On the cup choice page the offline price is shown, with the own-cup discount where it applies.
    property bool offline: false
    property bool ownCup: false
    property bool discountApplies: false
    // Grid cells show the main line only.
    property bool mainLineOnly: false
    property int pixelSize: 34
    property color color: "white"
    property int horizontalAlignment: Text.AlignLeft

    // The widest line shown, as its text takes it whatever the column's width.
    readonly property real linesWidth: Math.max(mainLine.visible ? mainLine.implicitWidth : 0,
                                                cashless1Line.visible ? cashless1Line.implicitWidth : 0,
                                                cashless2Line.visible ? cashless2Line.implicitWidth : 0)
    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property QtObject generalSettings: currentConfig ? currentConfig.generalSettings : null
    readonly property QtObject visibility: generalSettings ? generalSettings.priceUIVisibilitySettings : null
    readonly property bool mainLineVisible: !visibility || !(visibility.available && visibility.selectPricesOnUI)
                                            || visibility.showCoinOnUI
    readonly property bool cashless1Visible: visibility !== null && visibility.available
                                             && visibility.showCashless1OnUI
    readonly property bool cashless2Visible: visibility !== null && visibility.available
                                             && visibility.showCashless2OnUI
    readonly property int amount: !product ? 0
                                           : offline ? product.offlinePrice + (ownCup && discountApplies
                                                                               ? product.ownCupDiscount : 0)
                                                     : product.getTotalPrice
    readonly property string mainText: !product ? ""
                                                : cashless1Visible || cashless2Visible
                                                  ? product.normalFormattedVendPrice + " "
                                                    + qsTranslate("$User:PaymentNames", "coin") + bind
                                                  : formatted(amount)

    // The amount formatted like the credit.
    function formatted(value) {
        if (!payment)
            return ""
        var text = (value / Math.pow(10, payment.decimals)).toFixed(payment.decimals)
        return payment.currencySymbolBefore ? payment.currency + " <b>" + text + "</b>"
                                            : "<b>" + text + "</b> " + payment.currency
    }

    Text {
        id: mainLine

        objectName: "priceMainLine"
        width: root.width
        visible: root.mainLineVisible
        text: root.mainText
        textFormat: Text.StyledText
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        font.family: "Open Sans"
        font.pixelSize: root.pixelSize
    }

    Text {
        id: cashless1Line

        objectName: "priceCashless1Line"
        width: root.width
        visible: root.cashless1Visible && !root.mainLineOnly
        text: root.product ? root.product.cashlessPrice + " " + qsTranslate("$User:PaymentNames", "cashless1")
                             + root.bind : ""
        textFormat: Text.StyledText
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        font.family: "Open Sans"
        font.pixelSize: root.pixelSize
    }

    Text {
        id: cashless2Line

        objectName: "priceCashless2Line"
        width: root.width
        visible: root.cashless2Visible && !root.mainLineOnly
        text: root.product ? root.product.cashlessPrice2 + " " + qsTranslate("$User:PaymentNames", "cashless2")
                             + root.bind : ""
        textFormat: Text.StyledText
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        font.family: "Open Sans"
        font.pixelSize: root.pixelSize
    }
}
