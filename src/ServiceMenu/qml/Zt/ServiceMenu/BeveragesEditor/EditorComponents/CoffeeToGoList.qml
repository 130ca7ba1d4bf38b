import QtQuick 2.15
import com.zt 1.0

// The coffee-to-go products of a list page: a row for a new product, one row per product of the model with its
// buttons; deleting a product that promotions name deletes them too, after the question, and rejecting the
// question clears the selection.
ProductList {
    id: root

    signal editCoffeeToGo()

    productType: Product.CoffeeToGoType
    newLabel: qsTr("New CoffeeToGo") + tr.bind
    emptyText: qsTr("No CoffeeToGo products") + tr.bind
    editingToast: qsTr("Editing CoffeeToGo") + tr.bind
    duplicatedToast: qsTr("CoffeeToGo duplicated") + tr.bind
    warningToast: qsTr("CoffeeToGo is not available !") + tr.bind
    displayedToast: qsTr("CoffeeToGo is currently displayed to customers") + tr.bind
    deleteQuestion: qsTr("This CoffeeToGo may be used in other configurations. Are you sure to delete this CoffeeToGo ?")
                    + tr.bind
    deleteQuestionWithPromotions: [qsTr("This CoffeeToGo may be used in other configurations.") + tr.bind,
        qsTr("Dependent promotions%1 will be removed as well!") + tr.bind,
        qsTr("Are you sure to delete this CoffeeToGo?") + tr.bind]
    deletedToast: qsTr("CoffeeToGo deleted") + tr.bind
    deletedWithPromotionsToast: qsTr("CoffeeToGo and dependent Promotions deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete CoffeeToGo") + tr.bind

    onEdit: editCoffeeToGo()
    onDuplicate: {
        if (editor)
            editor.duplicateSelectedCoffeeToGo()
    }
    onNewClicked: {
        if (!editor || !editor.addNewCoffeeToGo())
            return
        editor.selectCoffeeToGo(0)
        editCoffeeToGo()
    }
    onDeleteRejected: {
        if (editor)
            editor.selectCoffeeToGo(null)
    }
}
