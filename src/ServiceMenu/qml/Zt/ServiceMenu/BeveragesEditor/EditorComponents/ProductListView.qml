import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// A product-editor page of one kind: its list sliding to its edition form (and an optional second form). The list
// shows the kind's product list through three filters (not fake, the page's role and string, the search on the
// translated name). The kind gives its list, form and the editor's selection; the page keeps the states, the
// context title, the modified state, Go Back, the page lock and its height.
//
// A kind's page sets productType, sourceModel, product (the editor's selected product of the kind), formName,
// list (a Component whose item has searchText and sortByName, whose rows call selectRow(row) and whose edit
// calls openEdition()), form (a Component) and, when it has one, secondForm; it overrides selectSourceRow(row)
// and clearSelection() and, when its form has other names than save(), discard() and saveAs(), saveForm(),
// discardForm() and saveAsForm(). A kind without filter, search or sort (the ingredients) clears filtered: its
// list shows listModel, the source rows as they are.
BaseView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property string listState: "list_state"
    readonly property string editionState: "edition_state"
    readonly property string secondEditionState: "second_edition_state"
    property string currentState: listState

    property int productType: -1
    property var sourceModel: null
    property bool filtered: true
    // The page's filter: the rows whose role holds the string; no filter while the role is -1.
    property int filterRole: -1
    property string filterFixedString: "true"
    // Whether the list offers its sort button; without it the list is sorted by name.
    property bool sortEnabled: true
    property bool addNewButtonVisible: true
    property bool saveAsEnabled: true
    property var product: null
    property string formName: ""
    // The form's display name differs from the stored translated name (beverages and upsellings).
    property bool displayNameModified: false
    property string secondContextTitle: formName + qsTr(" upsellings items") + tr.bind
    // The page locks while the machine dispenses or a cup stands in the outlet.
    property bool lockWhileDispensing: false
    property int editionExtraHeight: 0
    property Component list: null
    property Component form: null
    property Component secondForm: null

    readonly property Item body: contentItem
    readonly property Item listItem: body ? body.listItem : null
    readonly property Item formItem: body ? body.formItem : null
    readonly property Item secondFormItem: body ? body.secondFormItem : null
    readonly property string searchText: listItem && listItem.searchText !== undefined ? listItem.searchText : ""
    readonly property bool sortByName: !sortEnabled || !listItem || listItem.sortByName !== false
    readonly property alias notFakeModel: notFake
    readonly property alias roleModel: byRole
    readonly property alias proxyModel: bySearch
    readonly property var listModel: filtered ? bySearch : sourceModel
    readonly property bool isNewProduct: product !== null && product !== undefined && product.status === Product.New
    readonly property bool productModified: product !== null && product !== undefined
                                            && (product.status !== Product.NotModified || displayNameModified)
    readonly property string statusSuffix: product && product.status !== Product.NotModified
                                           ? " <i>(" + product.readableStatus + ")</i>" : ""
    readonly property bool lockActive: visible && lockWhileDispensing && (machineErogating || cupPresent)
    readonly property bool machineErogating: typeof machine !== "undefined" && machine !== null && machine.isErogating
    readonly property bool cupPresent: typeof cupSensor !== "undefined" && cupSensor !== null
                                       && cupSensor.isCupPresent === true

    // The editor's selection of the kind: the row of its list, and none.
    function selectSourceRow(row) {}
    function clearSelection() {}
    function saveForm() { callItem(formItem, "save") }
    // False when the form kept a new product whose removal was refused.
    function discardForm() { return callItem(formItem, "discard") }
    function saveAsForm() { callItem(formItem, "saveAs") }
    function saveSecondForm() { callItem(secondFormItem, "save") }

    function callItem(item, name) {
        if (item && typeof item[name] === "function")
            return item[name]()
        return undefined
    }

    // A row of the list, mapped back through the three filters to the editor's list.
    function sourceRow(row) {
        if (!filtered)
            return row
        return notFake.indexToSource(byRole.indexToSource(bySearch.indexToSource(row)))
    }

    function selectRow(row) {
        selectSourceRow(sourceRow(row))
    }

    function resort() {
        bySearch.sortRole = sortByName ? Product.TranslatedNameRole : Product.IsDisplayedRole
    }

    function init() {
        currentState = listState
        clearSelection()
    }

    function openEdition() {
        currentState = editionState
    }

    function openSecondEdition() {
        if (secondForm)
            currentState = secondEditionState
    }

    function updateLock() {
        if (pageLock.active === lockActive)
            return
        pageLock.message = lockActive ? (machineErogating
                                         ? QT_TRANSLATE_NOOP("ServiceMenuTree", "Machine is erogating, please wait")
                                         : QT_TRANSLATE_NOOP("ServiceMenuTree", "Please remove the cup first"))
                                      : ""
        pageLock.active = lockActive
    }

    saveDiscardVisible: currentState !== listState
    isSaveAsVisible: saveAsEnabled && currentState !== listState
    isGoBackVisible: currentState !== listState
    isGoBackEnabled: isNewProduct || !productModified
    contextTitle: currentState === editionState && product && product.status !== Product.NotModified
                  ? formName + statusSuffix
                  : (currentState === secondEditionState ? secondContextTitle + statusSuffix : "")
    pageHeight: currentState === editionState
                ? (formItem ? formItem.height + editionExtraHeight : 0)
                : (currentState === secondEditionState && typeof appLayout !== "undefined" && appLayout
                   ? appLayout.mainWindowHeight * 2 / 3 : 0)

    onVisibleChanged: init()
    onSortByNameChanged: resort()
    onLockActiveChanged: updateLock()
    onSave: {
        if (currentState === editionState)
            saveForm()
        else if (currentState === secondEditionState)
            saveSecondForm()
    }
    onDiscard: {
        var wasNew = isNewProduct
        // A new product whose removal was refused stays selected, in its form.
        if (discardForm() !== false && wasNew)
            init()
    }
    onSaveAs: {
        saveAsForm()
        if (currentState === secondEditionState)
            currentState = editionState
    }
    onGoBack: {
        if (isNewProduct && discardForm() === false)
            return
        init()
    }
    onShowPageContent: resort()

    ZTSortFilterProxyModel {
        id: notFake

        sourceModel: page.filtered ? page.sourceModel : null
        filterRole: Product.IsFakeRole
        filterFixedString: "false"
        dynamicSortFilter: true
    }
    ZTSortFilterProxyModel {
        id: byRole

        sourceModel: notFake
        filterRole: page.filterRole >= 0 ? page.filterRole : Product.IsFakeRole
        filterFixedString: page.filterRole >= 0 ? page.filterFixedString : "false"
        dynamicSortFilter: true
    }
    ZTSortFilterProxyModel {
        id: bySearch

        sourceModel: byRole
        filterRole: Product.TranslatedNameRole
        filterFixedString: page.searchText
        filterCaseSensitivity: Qt.CaseInsensitive
        sortCaseSensitivity: Qt.CaseInsensitive
        dynamicSortFilter: true
        Component.onCompleted: page.resort()
    }

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property alias listItem: listLoader.item
            readonly property alias formItem: formLoader.item
            readonly property alias secondFormItem: secondFormLoader.item
            readonly property alias slider: slider

            modified: page.productModified

            ListAndEditionComponent {
                id: slider

                objectName: "listAndEdition"
                width: body.width
                state: page.currentState

                Loader {
                    id: listLoader

                    objectName: "productListLoader"
                    width: slider.width
                    sourceComponent: page.list
                }
                Loader {
                    id: formLoader

                    objectName: "productFormLoader"
                    width: slider.width
                    sourceComponent: page.form
                }
                Loader {
                    id: secondFormLoader

                    objectName: "productSecondFormLoader"
                    width: slider.width
                    active: page.secondForm !== null
                    sourceComponent: page.secondForm
                }
            }
        }
    }
}
