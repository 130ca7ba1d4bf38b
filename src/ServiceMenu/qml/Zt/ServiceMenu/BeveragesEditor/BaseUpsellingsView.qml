import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// An upselling page of the product editor: the editor's valid or invalid upselling items, sliding to the edition
// form of the selected one.
ProductListView {
    id: page

    function selectSourceRow(row) {
        if (editor)
            editor.selectUpselling(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectUpselling(null)
    }

    function saveForm() {
        if (formItem)
            formItem.saveUpselling()
    }

    function discardForm() {
        return formItem ? formItem.discardUpselling() : true
    }

    function saveAsForm() {
        if (formItem)
            formItem.saveAsUpselling()
    }

    productType: Product.UpsellingType
    sourceModel: editor ? editor.upsellingProducts : null
    product: editor ? editor.selectedUpselling : null
    formName: formItem ? formItem.upsellingNameString : ""
    displayNameModified: !!formItem && formItem.displayNameModified
    filterRole: Product.IsValidRole
    list: Component {
        UpsellingsList {
            model: page.proxyModel
            listHeight: page.height
            sortVisible: page.sortEnabled
            addNewButtonVisible: page.addNewButtonVisible
            onDeleted: page.init()
            onSelect: page.selectRow(row)
            onEditUpselling: page.openEdition()
        }
    }
    form: Component {
        UpsellingEdition {}
    }
}
