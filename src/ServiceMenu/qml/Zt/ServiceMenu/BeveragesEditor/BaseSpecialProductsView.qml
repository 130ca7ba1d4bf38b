import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// A special-product page of the product editor: the editor's special products through the page's filter,
// sliding to the edition form of the selected one. The page locks while the machine dispenses or a cup stands in
// the outlet.
ProductListView {
    id: page

    function selectSourceRow(row) {
        if (editor)
            editor.selectSpecialProduct(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectSpecialProduct(null)
    }

    function saveForm() {
        if (formItem)
            formItem.saveSpecialProduct()
    }

    function discardForm() {
        return formItem ? formItem.discardSpecialProduct() : true
    }

    function saveAsForm() {
        if (formItem)
            formItem.saveAsSpecialProduct()
    }

    title: qsTr("Displayed Special Products") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Special products displayed on end user screen") + tr.bind
    productType: Product.SpecialType
    sourceModel: editor ? editor.specialproducts : null
    product: editor ? editor.selectedSpecialProduct : null
    formName: formItem ? formItem.specialProductNameString : ""
    saveAsEnabled: false
    lockWhileDispensing: true
    list: Component {
        SpecialProductsList {
            model: page.proxyModel
            listHeight: page.height
            sortVisible: page.sortEnabled
            onSelect: page.selectRow(row)
            onEditSpecialProduct: page.openEdition()
        }
    }
    form: Component {
        SpecialProductEdition {}
    }
}
