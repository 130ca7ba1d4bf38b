import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The ingredients of the product editor (the canister products): their list, unfiltered and in the editor's
// order, sliding to the form of the selected one.
ProductListView {
    id: page

    function selectSourceRow(row) {
        if (editor)
            editor.selectCanisterProduct(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectCanisterProduct(null)
    }

    function saveForm() {
        if (formItem)
            formItem.saveIngredient()
    }

    function discardForm() {
        return formItem ? formItem.discardIngredient() : true
    }

    function saveAsForm() {
        if (currentState === editionState && formItem)
            formItem.saveAsIngredient()
    }

    objectName: "ingredientsView"
    action: MenuItem.ActionSettingsIngredientsItem
    title: qsTr("Ingredients") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Ingredients displayed on end user screen") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"
    sourceModel: editor ? editor.canisterProducts : null
    filtered: false
    sortEnabled: false
    product: editor ? editor.selectedCanisterProduct : null
    formName: product && product.translatedName !== "" ? product.translatedName : qsTr("Ingredient") + tr.bind

    list: Component {
        IngredientsList {
            model: page.listModel
            listHeight: page.height
            addNewButtonVisible: page.addNewButtonVisible
            onSelect: page.selectRow(row)
            onEditIngredient: page.openEdition()
            onDeleted: page.init()
        }
    }
    form: Component {
        IngredientEdition {
            objectName: "ingredientEdition"
            visible: page.currentState === page.editionState
            product: page.product
            onNewProductDiscarded: page.init()
        }
    }
}
