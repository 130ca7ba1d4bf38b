import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The edition form of the selected beverage: its display name; saves, discards and saves it under a new name
// through the editor.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    property var beverage: null
    property int itemHeight: 80
    readonly property alias beverageNameString: nameField.text

    signal editUpselling()

    function toast(text) {
        guiManager.displayToast(text)
    }

    function saveBeverage() {
        if (!editor || !beverage)
            return
        editor.setCurrentProductTranslatedName(nameField.text, Product.BeverageType)
        toast(editor.saveCurrentProduct(Product.BeverageType) ? qsTr("Beverage saved") + tr.bind
                                                              : qsTr("Failed to save beverage") + tr.bind)
    }

    function discardBeverage() {
        if (editor && beverage)
            editor.discardCurrentProduct(Product.BeverageType)
        nameField.text = Qt.binding(function() { return root.beverage ? root.beverage.translatedName : "" })
    }

    function saveAsBeverage() {
        if (editor && beverage)
            editor.saveAsCurrentProduct(nameField.text, Product.BeverageType)
    }

    objectName: "beverageEdition"
    spacing: 5

    TechnicalTextField {
        id: nameField

        objectName: "beverageNameField"
        width: parent.width
        height: root.itemHeight
        text: root.beverage ? root.beverage.translatedName : ""
    }
}
