import QtQuick 2.15

// The prices of the beverages using a recipe for each step of one of its customisations: the beverage's base
// price with the change the step's choice makes, in the payment's decimals.
Column {
    id: root

    property QtObject customization: null
    property QtObject recipe: null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject paymentObject: typeof payment !== "undefined" ? payment : null
    readonly property int decimals: paymentObject ? paymentObject.decimals : 0
    readonly property int steps: customization ? customization.stepsCount : 0
    readonly property var beverages: editor && recipe ? editor.beveragesUsingRecipe(recipe) : []
    readonly property real columnWidth: steps > 0 ? (width - nameWidth) / steps : 0
    readonly property real nameWidth: width * 0.4
    readonly property int pixelSize: typeof techStyle !== "undefined" && techStyle
                                     && techStyle.body2FontPixelSize !== undefined ? techStyle.body2FontPixelSize : 18
    readonly property color textColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                                       ? techStyle.darkColor1 : "black"
    // Bumped whenever the customisation's prices change, so that every cell is computed again.
    property int revision: 0

    // The price of a beverage at one step, as text.
    function priceText(beverage, step, revision) {
        if (!beverage || !customization)
            return ""
        var choices = customization.customizationChoices
        var value = choices && step < choices.length && choices[step] ? choices[step].value : 0
        var price = beverage.currentBasePrice() + beverage.priceModificationForCustomization(customization, step, value)
        return (price / Math.pow(10, decimals)).toFixed(2)
    }

    width: parent ? parent.width : 0
    spacing: 4

    Connections {
        target: root.customization
        ignoreUnknownSignals: true
        function onHundredPercentIndexChanged() { root.revision++ }
        function onCostVariationChanged() { root.revision++ }
        function onLineCostVariationChanged() { root.revision++ }
        function onCustomizationChoicesChanged() { root.revision++ }
    }

    Text {
        objectName: "priceTableTitle"
        width: parent.width
        text: qsTr("Prices with customization selections for beverages using this recipe") + tr.bind
        wrapMode: Text.Wrap
        color: root.textColor
        font.pixelSize: root.pixelSize
        font.bold: true
    }

    Row {
        objectName: "priceTableHeader"

        Text {
            width: root.nameWidth
            text: qsTr("Beverage Name") + tr.bind
            elide: Text.ElideRight
            color: root.textColor
            font.pixelSize: root.pixelSize
            font.bold: true
        }

        Repeater {
            model: root.steps

            Text {
                objectName: "priceTableStep" + index
                width: root.columnWidth
                horizontalAlignment: Text.AlignHCenter
                text: index
                color: root.textColor
                font.pixelSize: root.pixelSize
                font.bold: true
            }
        }
    }

    Repeater {
        objectName: "priceTableRows"
        model: root.beverages

        Row {
            id: priceRow

            readonly property QtObject beverage: modelData

            objectName: "priceTableRow" + index

            Text {
                objectName: "priceTableName"
                width: root.nameWidth
                text: priceRow.beverage ? priceRow.beverage.translatedName : ""
                elide: Text.ElideRight
                color: root.textColor
                font.pixelSize: root.pixelSize
            }

            Repeater {
                model: root.steps

                Text {
                    objectName: "priceTableCell" + index
                    width: root.columnWidth
                    horizontalAlignment: Text.AlignHCenter
                    text: root.priceText(priceRow.beverage, index, root.revision + root.decimals)
                    color: root.textColor
                    font.pixelSize: root.pixelSize
                }
            }
        }
    }
}
