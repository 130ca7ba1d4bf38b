import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The snack list pages: the editor's snacks filtered by the page's role, sliding to the snack form.
ProductListView {
    id: root

    function selectSourceRow(row) {
        if (editor)
            editor.selectSnack(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectSnack(null)
    }

    function saveForm() {
        if (formItem)
            formItem.saveSnack()
    }

    function discardForm() {
        return formItem ? formItem.discardSnack() : true
    }

    function saveAsForm() {
        if (formItem)
            formItem.saveAsSnack()
    }

    title: qsTr("Displayed snacks") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Snacks displayed on end user screen") + tr.bind
    productType: Product.SnackType
    sourceModel: editor ? editor.snacks : null
    sortEnabled: true
    product: editor ? editor.selectedSnack : null
    formName: formItem ? formItem.snackNameString : ""

    list: Component {
        SnacksList {
            model: root.proxyModel
            listHeight: root.height
            sortVisible: root.sortEnabled
            addNewButtonVisible: root.addNewButtonVisible
            onSelect: root.selectRow(row)
            onEditSnack: root.openEdition()
            onDeleted: root.init()
        }
    }
    form: Component {
        SnackEdition {}
    }
}
