import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The product's custom id for the PA601 EVA-DTS field, shown only in the Hallvik customisation mode: digits, at
// most 8 characters.
TechnicalTextFieldRow {
    id: root

    property QtObject product: null
    readonly property QtObject configuration: typeof beveragesEditor !== "undefined" && beveragesEditor
                                              ? beveragesEditor.configuration : null
    readonly property QtObject customization: configuration ? configuration.evadtsCustomizationSettings : null

    objectName: "pa6Row"
    width: parent ? parent.width : 0
    visible: customization !== null && customization.customizationMode === EvadtsCustomizationSettings.Hallvik
    label: qsTr("PA6 custom product ID") + tr.bind
    description: qsTr("Custom product ID used for PA601 EVA-DTS field") + tr.bind
    isDecimalKeyboard: true
    maximumLength: 8
    initialValue: product ? product.PA6CustomProductIdString : ""
    onProductChanged: reset()
    onTextChangedByUserInRow: {
        if (!product)
            return
        product.PA6CustomProductIdString = textFieldText
        // DatabaseObject.Modified
        product.status = Product.Modified
    }
}
