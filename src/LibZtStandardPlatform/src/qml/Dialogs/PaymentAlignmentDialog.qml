import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// The progress of an Executive price alignment, from the payment object's alignment events.
ZTProgressDialog {
    id: root

    readonly property color normalColor: "black"
    readonly property color normalBarColor: "#808080"

    function reset() {
        textColor = normalColor
        barColor = normalBarColor
        currentValue = 0
    }

    // The price in its device's unit: divided by 10 to the power of the decimals, with that many decimals.
    function priceText(price, decimals) {
        return (price / Math.pow(10, decimals)).toFixed(decimals)
    }

    function onAlignmentEvent(type, progression, line, price, priceDecimals) {
        switch (type) {
        case Payment.ExecutiveAlignmentEventStarted:
            reset()
            text = qsTr("Price alignment started") + tr.bind
            break
        case Payment.ExecutiveAlignmentEventLine:
            text = qsTr("Got price %1 for line %2").arg(priceText(price, priceDecimals)).arg(line) + tr.bind
            currentValue = progression
            break
        case Payment.ExecutiveAlignmentEventSuccess:
            text = qsTr("Price alignment finished") + tr.bind
            textColor = "green"
            barColor = "green"
            currentValue = 100
            break
        case Payment.ExecutiveAlignmentEventFailure:
            text = qsTr("Price alignment failed") + tr.bind
            textColor = "red"
            barColor = "red"
            currentValue = 100
            break
        default:
            console.warn("Unknown alignment event type in payment alignment dialog !")
            break
        }
    }

    title: qsTr("Prices alignment progression") + tr.bind
    onVisibleChanged: {
        if (visible)
            reset()
    }

    Connections {
        target: typeof payment !== "undefined" ? payment : null

        function onExecutiveAlignmentEvent(type, progression, line, price, priceDecimals) {
            root.onAlignmentEvent(type, progression, line, price, priceDecimals)
        }
    }
}
