import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The coffee-to-go list pages: the editor's coffee-to-go products and lids filtered by the page's role, sliding to
// the coffee-to-go form.
ProductListView {
    id: root

    function selectSourceRow(row) {
        if (editor)
            editor.selectCoffeeToGo(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectCoffeeToGo(null)
    }

    function saveForm() {
        if (formItem)
            formItem.saveCoffeeToGo()
    }

    function discardForm() {
        return formItem ? formItem.discardCoffeeToGo() : true
    }

    function saveAsForm() {
        if (formItem)
            formItem.saveAsCoffeeToGo()
    }

    title: qsTr("Displayed CoffeeToGo products") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("CoffeeToGo Products displayed on end user screen") + tr.bind
    productType: Product.CoffeeToGoType
    sourceModel: editor ? editor.coffeeToGoProducts : null
    sortEnabled: true
    product: editor ? editor.selectedCoffeeToGoProduct : null
    formName: formItem ? formItem.coffeeToGoNameString : ""

    list: Component {
        CoffeeToGoList {
            model: root.proxyModel
            listHeight: root.height
            sortVisible: root.sortEnabled
            addNewButtonVisible: root.addNewButtonVisible
            onSelect: root.selectRow(row)
            onEditCoffeeToGo: root.openEdition()
            onDeleted: root.init()
        }
    }
    form: Component {
        CoffeeToGoEdition {}
    }
}
