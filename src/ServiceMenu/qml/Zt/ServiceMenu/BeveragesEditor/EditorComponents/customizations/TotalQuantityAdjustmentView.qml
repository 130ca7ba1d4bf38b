import QtQuick 2.15
import "../../../Components"

// The change of the whole beverage's quantity that one customisation makes, with a warning while some choice
// asks more than a canister gives.
Column {
    id: root

    property QtObject customization: null
    property QtObject adjustment: null
    property QtObject recipe: null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    // Checked again whenever a value the doses depend on changes.
    readonly property bool dosageValid: dosageValidFor(adjustment ? adjustment.quantityVariation : 0,
                                                       customization ? customization.stepsCount : 0,
                                                       customization ? customization.hundredPercentIndex : 0)

    function dosageValidFor() {
        return editor === null || adjustment === null || editor.isCustomizationDosageValid(recipe, adjustment)
    }

    width: parent ? parent.width : 0
    spacing: 10

    TechnicalPickerWithKeypadRow {
        objectName: "quantityVariation"
        width: parent.width
        //: Change of the beverage's quantity, in percent
        label: qsTr("Beverage quantity variation (%)") + tr.bind
        min: root.adjustment ? root.adjustment.min : 0
        max: root.adjustment ? root.adjustment.max : 0
        initialValue: root.adjustment ? root.adjustment.quantityVariation : 0
        onValueChangedByUser: {
            if (root.adjustment)
                root.adjustment.quantityVariation = value
            reset()
        }
    }

    Text {
        objectName: "quantityDosageWarning"
        width: parent.width
        visible: !root.dosageValid
        text: qsTr("Warning ! At least one customization leads to an\ningredient exceeding maximum quantity") + tr.bind
        color: "red"
        wrapMode: Text.Wrap
        font.pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                        ? techStyle.body1FontPixelSize : 20
    }
}
