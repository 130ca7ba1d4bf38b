import QtQuick 2.15
import com.zt 1.0

// The ingredients (the editor's canister products) under the row for a new one: each row shows the canister
// icon and the translated name; its buttons edit, duplicate or delete the ingredient through the editor's
// canister-product operations.
ProductList {
    id: root

    signal editIngredient()

    function duplicateSelected() {
        return editor !== null && editor.duplicateSelectedCanisterProduct()
    }

    function deleteSelected(cascade) {
        return editor !== null && editor.deleteSelectedCanisterProduct()
    }

    objectName: "ingredientsList"
    searchVisible: false
    reuseRows: false
    newLabel: qsTr("New ingredient") + tr.bind
    emptyText: qsTr("No Ingredients") + tr.bind
    rowImage: "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"
    rowNamePrefix: "ingredientRow_"
    showsTranslatedName: true
    warningVisible: false
    editingToast: qsTr("Editing ingredient") + tr.bind
    duplicatedToast: qsTr("Ingredient duplicated") + tr.bind
    deleteQuestion:
        qsTr("This ingredient may be used in other configurations. Are you sure to delete this ingredient ?") + tr.bind
    deletedToast: qsTr("Ingredient deleted") + tr.bind
    deleteFailedToast: qsTr("Failed to delete ingredient") + tr.bind

    onEdit: editIngredient()
    onNewClicked: {
        if (!editor || !editor.addNewCanisterProduct())
            return
        // The new ingredient heads the editor's list.
        editor.selectCanisterProduct(0)
        editIngredient()
    }
}
