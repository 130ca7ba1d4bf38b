import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// A promotion page of the product editor: the editor's promotions through the page's filter, sliding to the
// edition form of the selected one.
ProductListView {
    id: page

    function selectSourceRow(row) {
        if (editor)
            editor.selectPromotion(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectPromotion(null)
    }

    function saveForm() {
        if (formItem)
            formItem.savePromotion()
    }

    function discardForm() {
        return formItem ? formItem.discardPromotion() : true
    }

    function saveAsForm() {
        if (formItem)
            formItem.saveAsPromotion()
    }

    title: qsTr("Displayed promotions") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Promotions displayed on end user screen") + tr.bind
    productType: Product.PromotionType
    sourceModel: editor ? editor.promotions : null
    product: editor ? editor.selectedPromotion : null
    formName: formItem ? formItem.promotionNameString : ""
    editionExtraHeight: 50
    list: Component {
        PromotionsList {
            model: page.proxyModel
            listHeight: page.height
            sortVisible: page.sortEnabled
            addNewButtonVisible: page.addNewButtonVisible
            onDeleted: page.init()
            onSelect: page.selectRow(row)
            onEditPromotion: page.openEdition()
        }
    }
    form: Component {
        PromotionEdition {}
    }
}
