import QtQuick 2.15
import com.zt 1.0

// The snacks of a list page: a row for a new snack, one row per snack of the model with its buttons; deleting
// a snack that promotions name deletes them too, after the question.
ProductList {
    id: root

    signal editSnack()

    productType: Product.SnackType
    newLabel: qsTr("New snack") + tr.bind
    emptyText: qsTr("No snacks") + tr.bind
    editingToast: qsTr("Editing snack") + tr.bind
    duplicatedToast: qsTr("Snack duplicated") + tr.bind
    warningToast: qsTr("Snack is not available !") + tr.bind
    displayedToast: qsTr("Snack is currently displayed to customers") + tr.bind
    deleteQuestion: qsTr("This snack may be used in other configurations. Are you sure to delete this snack ?")
                    + tr.bind
    deleteQuestionWithPromotions: [qsTr("This snack may be used in other configurations.") + tr.bind,
        qsTr("Dependent promotions%1 will be removed as well!") + tr.bind,
        qsTr("Are you sure to delete this snack?") + tr.bind]
    deletedToast: qsTr("Snack deleted") + tr.bind
    deletedWithPromotionsToast: qsTr("Snack and dependent Promotions deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete snack") + tr.bind

    onEdit: editSnack()
    onDuplicate: {
        if (editor)
            editor.duplicateSelectedSnack()
    }
    onNewClicked: {
        if (!editor || !editor.addNewSnack())
            return
        editor.selectSnack(0)
        editSnack()
    }
}
