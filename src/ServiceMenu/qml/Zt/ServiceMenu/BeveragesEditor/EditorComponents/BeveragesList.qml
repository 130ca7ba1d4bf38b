import QtQuick 2.15
import com.zt 1.0

// The list of beverages: their recipe on the second line; a new beverage is added at the top and selected.
ProductList {
    id: root

    signal editBeverage()

    objectName: "beveragesList"
    productType: Product.BeverageType
    newLabel: qsTr("New beverage") + tr.bind
    emptyText: qsTr("No Beverages") + tr.bind
    editingToast: qsTr("Editing beverage") + tr.bind
    duplicatedToast: qsTr("Beverage duplicated") + tr.bind
    warningToast: qsTr("Beverage is not available because it has no recipe, or its recipe is invalid") + tr.bind
    displayedToast: qsTr("Beverage is currently displayed to customers") + tr.bind
    deleteQuestion: qsTr("This beverage may be used in other configurations. Are you sure to delete this beverage ?")
                    + tr.bind
    deleteQuestionWithPromotions: [qsTr("This beverage may be used in other configurations.") + tr.bind,
        qsTr("Dependent promotions%1 will be removed as well!") + tr.bind,
        qsTr("Are you sure to delete this beverage?") + tr.bind]
    deletedToast: qsTr("Beverage deleted") + tr.bind
    deletedWithPromotionsToast: qsTr("Beverage and dependent Promotions deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete beverage") + tr.bind
    sublabelFor: function(product) {
        if (!product)
            return ""
        var recipe = product.recipe
        return recipe ? qsTr("Recipe") + tr.bind + ": " + recipe.translatedName : qsTr("No recipe") + tr.bind
    }

    onEdit: editBeverage()
    onDuplicate: {
        if (editor)
            editor.duplicateSelectedBeverage()
    }
    onNewClicked: {
        if (!editor)
            return
        // The new beverage heads the editor's list.
        editor.addNewBeverage()
        editor.selectBeverage(0)
        toast(editingToast)
        editBeverage()
    }
}
