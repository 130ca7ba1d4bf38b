import QtQuick 2.15
import com.zt 1.0

// The special products of a page's model. The row for a new one shows only while none exists; special products
// are neither duplicated nor deleted from the list.
ProductList {
    id: list

    signal editSpecialProduct()

    productType: Product.SpecialType
    newLabel: qsTr("New Special Product") + tr.bind
    addNewButtonVisible: !!editor && editor.specialproducts.size === 0
    duplicateVisible: false
    deleteVisible: false
    emptyText: qsTr("No SpecialProduct") + tr.bind
    editingToast: qsTr("Editing Special Product") + tr.bind
    warningToast: qsTr("Special Product non available") + tr.bind
    displayedToast: qsTr("Special Product is currently displayed to customers") + tr.bind
    deleteQuestion: qsTr("This Special Protuct may be used in other configurations. Are you sure to delete it?")
                    + tr.bind
    deletedToast: qsTr("SpecialProduct deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete SpecialProduct") + tr.bind

    onEdit: editSpecialProduct()
    onNewClicked: {
        if (!editor || !editor.addNewSpecialProduct())
            return
        editor.selectSpecialProduct(0)
        editSpecialProduct()
    }
}
