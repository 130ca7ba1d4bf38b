import QtQuick 2.15
import com.zt 1.0

// The promotions of a page's model, with the row for a new one and each promotion's edit, duplicate and delete.
ProductList {
    id: list

    signal editPromotion()

    productType: Product.PromotionType
    newLabel: qsTr("New promotion") + tr.bind
    emptyText: qsTr("No promotions") + tr.bind
    editingToast: qsTr("Editing promotion") + tr.bind
    duplicatedToast: qsTr("Promotion duplicated") + tr.bind
    warningToast: qsTr("Promotion is not available !") + tr.bind
    displayedToast: qsTr("Promotion is currently displayed to customers") + tr.bind
    deleteQuestion: qsTr("This promotion may be used in other configurations. Are you sure to delete this promotion ?")
                    + tr.bind
    deletedToast: qsTr("Promotion deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete promotion") + tr.bind

    onEdit: editPromotion()
    onDuplicate: {
        if (editor)
            editor.duplicateSelectedPromotion()
    }
    onNewClicked: {
        if (!editor || !editor.addNewPromotion())
            return
        editor.selectPromotion(0)
        editPromotion()
    }
}
