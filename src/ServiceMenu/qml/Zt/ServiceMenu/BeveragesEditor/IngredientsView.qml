import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents"

// The ingredients of the product editor (the canister products): their list sliding to the form of the selected
// one. The page keeps the states, the context title, the modified state, Go Back and its height.
BaseView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property string listState: "list_state"
    readonly property string editionState: "edition_state"
    property string currentState: listState
    readonly property QtObject product: editor ? editor.selectedCanisterProduct : null
    readonly property Item body: contentItem
    readonly property Item listItem: body ? body.listItem : null
    readonly property Item formItem: body ? body.formItem : null
    // DatabaseObject's statuses.
    readonly property bool isNewProduct: product !== null && product.status === 2
    readonly property bool productModified: product !== null && product.status !== 0
    readonly property string statusSuffix: productModified ? " <i>(" + product.readableStatus + ")</i>" : ""
    readonly property string productName: product && product.translatedName !== ""
                                          ? product.translatedName : qsTr("Ingredient") + tr.bind

    function init() {
        currentState = listState
        if (editor)
            editor.selectCanisterProduct(null)
    }

    function openEdition() {
        currentState = editionState
    }

    objectName: "ingredientsView"
    action: MenuItem.ActionSettingsIngredientsItem
    title: qsTr("Ingredients") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Ingredients displayed on end user screen") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"
    saveDiscardVisible: currentState !== listState
    isSaveAsVisible: currentState !== listState
    isGoBackVisible: currentState !== listState
    isGoBackEnabled: isNewProduct || !productModified
    contextTitle: currentState === editionState && productModified ? productName + statusSuffix : ""
    pageHeight: currentState === editionState && formItem ? formItem.height : 0

    onVisibleChanged: init()
    onSave: {
        if (currentState === editionState && formItem)
            formItem.saveIngredient()
    }
    onDiscard: {
        if (!formItem)
            return
        var wasNew = isNewProduct
        formItem.discardIngredient()
        if (wasNew)
            init()
    }
    onSaveAs: {
        if (currentState === editionState && formItem)
            formItem.saveAsIngredient()
    }
    onGoBack: {
        if (isNewProduct && formItem)
            formItem.discardIngredient()
        init()
    }

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property alias listItem: ingredients
            readonly property alias formItem: form
            readonly property alias slider: slider

            objectName: "ingredientsBody"
            modified: page.productModified

            ListAndEditionComponent {
                id: slider

                objectName: "listAndEdition"
                width: body.width
                state: page.currentState

                IngredientsList {
                    id: ingredients

                    width: slider.width
                    listHeight: page.height
                    onSelect: {
                        if (page.editor)
                            page.editor.selectCanisterProduct(row)
                    }
                    onEditIngredient: page.openEdition()
                    onDeleted: page.init()
                }
                IngredientEdition {
                    id: form

                    objectName: "ingredientEdition"
                    width: slider.width
                    visible: page.currentState === page.editionState
                    product: page.product
                    onNewProductDiscarded: page.init()
                }
            }
        }
    }
}
