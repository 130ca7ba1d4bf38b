import QtQuick 2.15
import com.zt 1.0

// The upselling items of a page's model, with the row for a new one (its kind chosen first) and each item's edit,
// duplicate and delete. A removal that would overflow the quick-selection codes offers the ways out of the limit;
// the disabling and regenerating ones remove the item then.
ProductList {
    id: list

    signal editUpselling()

    function askType() {
        globalConfirmDialog.title = qsTr("Choose upselling type") + tr.bind
        globalConfirmDialog.text = qsTr("Choose type of created upselling") + tr.bind
        globalConfirmDialog.confirmLabel = qsTr("Coffee to Go") + tr.bind
        globalConfirmDialog.rejectLabel = qsTr("syrup") + tr.bind
        globalConfirmDialog.rejectedFunction = true
        globalConfirmDialog.target = creation
        globalConfirmDialog.show()
    }

    function create(type) {
        globalConfirmDialog.confirmLabel = "OK"
        globalConfirmDialog.rejectLabel = "Cancel"
        if (!editor || !editor.addnewUpsellingProduct(type))
            return
        editor.selectUpselling(0)
        editUpselling()
    }

    function removeSelected() {
        var done = !!editor && editor.deleteSelectedProduct(Product.UpsellingType, false)
        toast(done ? deletedToast : deleteFailedToast)
    }

    productType: Product.UpsellingType
    headerVisible: guiSettings.isUpsellingSupported
    newLabel: qsTr("New upselling") + tr.bind
    emptyText: qsTr("No upselling") + tr.bind
    editingToast: qsTr("Editing upselling") + tr.bind
    labelEditingToast: qsTr("Editing beverage") + tr.bind
    duplicatedToast: qsTr("upselling duplicated") + tr.bind
    warningToast: qsTr("Beverage is not available because it has no recipe, or its recipe is invalid") + tr.bind
    displayedToast: qsTr("Upselling is currently displayed to customers") + tr.bind
    deleteQuestion: qsTr("This upselling may be used in other configurations. Are you sure to delete this beverage ?")
                    + tr.bind
    deletedToast: qsTr("Upselling deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete upselling") + tr.bind

    onEdit: editUpselling()
    onDuplicate: {
        if (editor)
            editor.duplicateSelectedUpselling()
    }
    onNewClicked: askType()

    QtObject {
        id: creation

        function confirmed() { list.create(AbstractUpsellingItem.CTG) }
        function rejected() { list.create(AbstractUpsellingItem.Syrup) }
    }

    QSCodesLimitExceededDialog {
        id: codesLimit

        objectName: "upsellingCodesLimitDialog"
        upsellingRemoval: true
        title: qsTr("QuickCode limit exceeded. Cannot remove this upselling! Please choose appropriate action:")
               + tr.bind
        // The editor refuses a removal that overflows the codes; only this list removes upselling items.
        openOnEditorSignal: list.visible
        onDisabled: list.removeSelected()
        onRegenerated: list.removeSelected()
    }
}
