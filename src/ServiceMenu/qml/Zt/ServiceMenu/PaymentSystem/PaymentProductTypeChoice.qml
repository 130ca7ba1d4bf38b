import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The kind of products a price page shows, offered when the machine supports snack or coffee-to-go machines:
// beverages, then the kinds of those supports (special products on the product price page only, upselling items
// with the coffee-to-go support when upselling is supported). productChoice tells which page asks.
TechnicalComboBoxWithDialogRow {
    id: root

    property bool productChoice: false
    readonly property bool snacks: typeof guiSettings !== "undefined" && guiSettings !== null
                                   && guiSettings.isSnackAndFoodMachineSupported
    readonly property bool coffeeToGo: typeof guiSettings !== "undefined" && guiSettings !== null
                                       && guiSettings.isCoffeeToGoMachineSupported
    readonly property bool upsellings: coffeeToGo && guiSettings.isUpsellingSupported
    readonly property var entries: {
        var list = [{ "text": qsTr("Beverages") + tr.bind, "type": Product.BeverageType }]
        if (snacks)
            list.push({ "text": qsTr("Snacks and food") + tr.bind, "type": Product.SnackType })
        if (coffeeToGo)
            list.push({ "text": qsTr("Coffee To Go") + tr.bind, "type": Product.CoffeeToGoType })
        if (productChoice)
            list.push({ "text": qsTr("Special Type Products") + tr.bind, "type": Product.SpecialType })
        if (snacks || coffeeToGo)
            list.push({ "text": qsTr("Promotions") + tr.bind, "type": Product.PromotionType })
        if (upsellings) {
            list.push({ "text": (productChoice ? qsTr("Upsellings") : qsTr("Upselling")) + tr.bind,
                        "type": Product.UpsellingType })
        }
        return list
    }
    readonly property int productType: currentIndex >= 0 && currentIndex < entries.length
                                       ? entries[currentIndex].type : Product.BeverageType

    // Back to beverages.
    function init() {
        currentIndex = 0
    }

    objectName: "productTypeChoice"
    visible: snacks || coffeeToGo
    label: qsTr("Products' type") + tr.bind
    description: qsTr("Select the type of products to be displayed") + tr.bind
    dialogTitle: qsTr("Products type") + tr.bind
    model: entries.map(function(entry) { return entry.text })
    currentIndex: 0
    Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
}
