import QtQuick 2.15
import com.zt 1.0

// The beverage list pages: the editor's beverages filtered by the page's role, the beverage form and the
// upselling layout of the model as second form; locked while the machine dispenses or a cup is present.
ProductListView {
    id: root

    property alias model: root.sourceModel
    property alias sortByVisible: root.sortEnabled

    function selectSourceRow(row) {
        if (editor)
            editor.selectBeverage(row)
    }

    function clearSelection() {
        if (editor)
            editor.selectBeverage(null)
    }

    function saveForm() {
        if (formItem)
            formItem.saveBeverage()
    }

    function discardForm() {
        return formItem ? formItem.discardBeverage() : true
    }

    function saveAsForm() {
        if (formItem)
            formItem.saveAsBeverage()
    }

    function saveSecondForm() {
        if (!secondFormItem)
            return
        var layouts = [secondFormItem.veltaMiravelLayout, secondFormItem.tamberLayout]
        for (var i = 0; i < layouts.length; ++i) {
            if (layouts[i].visible)
                layouts[i].save()
        }
    }

    productType: Product.BeverageType
    sourceModel: editor ? editor.beverages : null
    filterFixedString: "true"
    sortEnabled: false
    addNewButtonVisible: true
    product: editor ? editor.selectedBeverage : null
    formName: formItem ? formItem.beverageNameString : ""
    displayNameModified: product !== null && product !== undefined && formItem !== null
                         && formItem.displayNameModified === true
    lockWhileDispensing: true

    list: Component {
        BeveragesList {
            model: root.proxyModel
            listHeight: root.height
            searchVisible: true
            sortVisible: root.sortEnabled
            addNewButtonVisible: root.addNewButtonVisible
            onSelect: root.selectRow(row)
            onEditBeverage: root.openEdition()
            onDeleted: root.init()
        }
    }
    form: Component {
        BeverageEdition {
            beverage: root.product
            onEditUpselling: root.openSecondEdition()
        }
    }
    secondForm: Component {
        Column {
            readonly property alias veltaMiravelLayout: veltaMiravelLayout
            readonly property alias tamberLayout: tamberLayout

            objectName: "beverageUpsellingLayouts"

            VeltaMirUpsellingsDisplaySettingView {
                id: veltaMiravelLayout

                currentBeverage: root.product
                beverageNameString: root.formName
                onGoBack: root.currentState = root.editionState
            }
            TamberUpsellingsDisplaySettingView {
                id: tamberLayout

                currentBeverage: root.product
                beverageNameString: root.formName
                onGoBack: root.currentState = root.editionState
            }
        }
    }
}
