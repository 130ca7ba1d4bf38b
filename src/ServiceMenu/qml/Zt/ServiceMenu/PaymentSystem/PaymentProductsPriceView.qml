import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The price (and Executive line) of each product of a kind under the payment filters, sorted by name. A changed row
// gives its product a candidate price, dropped again when both pickers are back at their stored values; Save merges
// the candidates into the products' prices and stores the products that changed. With a filter on an "all" entry,
// Save gives every row's values to all the combinations it stands for. Prices are shown divided by 10 to the power
// of the payment's decimals and stored in minor units.
ConfigurationView {
    id: root

    readonly property var configuration: currentConfig
    readonly property bool productsSupported: typeof guiSettings !== "undefined" && guiSettings !== null
                                              && (guiSettings.isSnackAndFoodMachineSupported
                                                  || guiSettings.isCoffeeToGoMachineSupported)

    objectName: "paymentProductsPriceView"
    action: MenuItem.ActionBeveragePrice
    title: (productsSupported ? qsTr("Products prices") : qsTr("Beverage price")) + tr.bind
    subtitle: (productsSupported ? qsTr("Products prices selection") : qsTr("Beverage price selection")) + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    pageHeight: contentItem ? contentItem.implicitHeight : 0
    quitModifiedAllowed: contentItem !== null && contentItem.pending === 0

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var configuration: root.configuration
            readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
            readonly property int decimals: typeof payment !== "undefined" && payment ? payment.decimals : 2
            readonly property real factor: Math.pow(10, decimals)
            readonly property bool executiveLines: paymentSettings !== null
                                                   && paymentSettings.protocol === Payment.GeneralProtocolExe
                                                   && paymentSettings.executiveType !== Payment.ExecutiveTypeStandard
            readonly property bool alignment: typeof payment !== "undefined" && payment !== null
                                              && payment.executiveAlignmentEnabled
            readonly property bool editable: typeof payment !== "undefined" && payment !== null
                                             && (payment.freeVend || !payment.externalVend)
            // The products of the kind shown, sorted by name.
            property var products: []
            // The filter and kind the rows were read for.
            property var shownFor: null
            // Products holding a candidate price.
            property int pending: 0
            property string question: ""

            function currentFilter() {
                return { "paymentType": filter.typeFilterValue, "userGroup": filter.userFilterValue,
                         "priceList": filter.priceListValue, "timeBand": filter.timeFilterValue,
                         "type": typeChoice.productType }
            }

            function listOf(type) {
                if (!configuration)
                    return null
                switch (type) {
                case Product.SnackType:
                    return configuration.availableSnacks
                case Product.CoffeeToGoType:
                    return configuration.availableCoffeeToGo
                case Product.PromotionType:
                    return configuration.availablePromotions
                case Product.SpecialType:
                    return configuration.availableSpecialProducts
                case Product.UpsellingType:
                    return configuration.availableUpsellings
                default:
                    return configuration.availableBeverages
                }
            }

            function sortedProducts(type) {
                var list = listOf(type)
                var sorted = []
                for (var i = 0; list && i < list.count(); ++i) {
                    var product = list.get(i)
                    if (product)
                        sorted.push(product)
                }
                sorted.sort(function(first, second) {
                    var a = String(first.name).toLowerCase()
                    var b = String(second.name).toLowerCase()
                    return a < b ? -1 : (a > b ? 1 : 0)
                })
                return sorted
            }

            function countPending() {
                var count = 0
                for (var i = 0; i < products.length; ++i) {
                    if (products[i].hasModifyPrice())
                        ++count
                }
                pending = count
            }

            function clearCandidates() {
                for (var i = 0; i < products.length; ++i)
                    products[i].clearCandidatePrice()
                pending = 0
            }

            // The rows read again from the products' prices for the filter chosen now; a kind chosen lists its
            // products.
            function load() {
                var f = currentFilter()
                var listChanged = !shownFor || shownFor.type !== f.type
                shownFor = f
                if (listChanged)
                    products = sortedProducts(f.type)
                // The rows made for a new list and those kept from the list before.
                for (var i = 0; i < rows.count; ++i) {
                    var row = rows.itemAt(i)
                    if (row)
                        row.read()
                }
                countPending()
            }

            // A row changed by the user: its product's candidate, or none once it is back at its stored values.
            function rowChanged(row) {
                var f = shownFor
                if (!row.product || !f)
                    return
                if (!row.changed)
                    row.product.clearCandidatePrice()
                else
                    row.product.addCandidatePrice(Math.round(row.price * factor), Math.round(row.line), f.paymentType,
                                                  f.userGroup, f.priceList, f.timeBand)
                countPending()
            }

            // Merges the candidates into the products' prices and stores the products that changed; on an "all"
            // entry every row's values go to all the combinations it stands for.
            function store() {
                var f = shownFor
                var saved = true
                if (f && filter.hasGlobalFilterSelect) {
                    for (var r = 0; r < rows.count; ++r) {
                        var row = rows.itemAt(r)
                        if (row && row.product && !row.product.hasModifyPrice())
                            row.product.addCandidatePrice(Math.round(row.price * factor), Math.round(row.line),
                                                          f.paymentType, f.userGroup, f.priceList, f.timeBand)
                    }
                }
                for (var i = 0; i < products.length; ++i) {
                    var product = products[i]
                    if (product.hasModifyPrice() && product.mergeCandidatePriceWithPrice())
                        saved = configuration.saveProductPrice(product) && saved
                }
                configurationManager.updatePaymentExecutiveLines()
                serviceMenuModule.displaySaveToast(saved)
                load()
            }

            function selectionChanged() {
                if (pending > 0) {
                    question = "filter"
                    globalConfirmDialog.title = qsTr("Modification detected") + tr.bind
                    globalConfirmDialog.text = qsTr("Do you want save your modification?") + tr.bind
                    globalConfirmDialog.confirmLabel = qsTr("Yes") + tr.bind
                    globalConfirmDialog.rejectLabel = qsTr("No") + tr.bind
                    globalConfirmDialog.rejectedFunction = true
                    globalConfirmDialog.target = page
                    globalConfirmDialog.show()
                    return
                }
                load()
            }

            // The shared question's answers: the candidates stored, or dropped; the rows then read for the filter
            // chosen.
            function confirmed() {
                if (question !== "filter")
                    return
                question = ""
                store()
            }

            function rejected() {
                if (question !== "filter")
                    return
                question = ""
                clearCandidates()
                load()
            }

            objectName: "productsPriceBody"
            modified: pending > 0 || (configuration !== null && filter.hasGlobalFilterSelect)
            onPageShown: {
                // Candidates left by a page closed without an answer are not kept.
                clearCandidates()
                filter.init()
                typeChoice.init()
                shownFor = null
                load()
            }
            onPageHidden: {
                if (question !== "") {
                    question = ""
                    globalConfirmDialog.close()
                }
            }
            onSave: {
                if (configuration)
                    store()
            }
            onDiscard: {
                clearCandidates()
                load()
                serviceMenuModule.displayDiscardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                PaymentPriceFilter {
                    id: filter

                    objectName: "priceFilter"
                    width: parent.width
                    paymentSettings: page.paymentSettings
                    qrCodeMode: page.configuration !== null && page.configuration.generalSettings !== null
                                && page.configuration.generalSettings.qrcodeMode !== GeneralSettings.QRCodeOff
                    onFilterChanged: page.selectionChanged()
                }
                PaymentProductTypeChoice {
                    id: typeChoice

                    width: parent.width
                    productChoice: true
                    onSelectionChangedByUser: page.selectionChanged()
                }
                Repeater {
                    id: rows

                    model: page.products

                    Row {
                        id: row

                        readonly property var product: modelData
                        readonly property string name: product ? (tr.translatedModeSelected ? product.translatedName
                                                                                             : product.name) : ""
                        readonly property real price: priceRow.value
                        // The line picker is made only while lines are shown; the stored line stands for it
                        // otherwise.
                        property int storedLine: 1
                        readonly property real line: lineLoader.item ? lineLoader.item.value : storedLine
                        readonly property bool changed: priceRow.modified
                                                        || (lineLoader.item !== null && lineLoader.item.modified)

                        // The stored price and line for the filter shown.
                        function read() {
                            var f = page.shownFor
                            if (!product || !f)
                                return
                            priceRow.initialValue = Math.max(0, product.price(f.paymentType, f.userGroup, f.priceList,
                                                                              f.timeBand)) / page.factor
                            storedLine = product.executiveLine(f.paymentType, f.userGroup, f.priceList, f.timeBand)
                            priceRow.reset()
                            if (lineLoader.item)
                                lineLoader.item.reset()
                        }

                        objectName: "productPrice" + index
                        width: parent.width
                        spacing: 5

                        Item {
                            width: 60
                            height: 60

                            Image {
                                objectName: "displayedIcon"
                                anchors.centerIn: parent
                                width: 50
                                height: 50
                                fillMode: Image.PreserveAspectFit
                                visible: row.product !== null && row.product.isDisplayed
                                source: "qrc:/com/zt/beverageseditor/gfx/displayedIcon.png"

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: guiManager.displayToast(qsTr("Product is currently displayed to customers")
                                                                       + tr.bind)
                                }
                            }
                        }
                        Column {
                            width: row.width - 65
                            spacing: 2

                            TechnicalPickerWithKeypadRow {
                                id: priceRow

                                objectName: "price"
                                width: parent.width
                                visible: !page.alignment
                                enabled: page.editable
                                label: row.name + " " + qsTr("price") + tr.bind
                                decimalPoint: page.decimals
                                stepValue: 1 / page.factor
                                min: 0
                                max: page.paymentSettings ? page.paymentSettings.maximumPrice / page.factor : 0
                                unitText: typeof payment !== "undefined" && payment ? payment.currency : ""
                                onValueChangedByUser: page.rowChanged(row)
                            }
                            Loader {
                                id: lineLoader

                                width: parent.width
                                active: page.executiveLines
                                visible: active

                                sourceComponent: TechnicalPickerWithKeypadRow {
                                    objectName: "line"
                                    width: lineLoader.width
                                    enabled: page.editable
                                    label: row.name + " " + qsTr("executive line") + tr.bind
                                    decimalPoint: 0
                                    min: page.shownFor && page.shownFor.type === Product.UpsellingType
                                         && typeof payment !== "undefined" && payment ? -payment.executiveMinLine : 1
                                    max: typeof payment !== "undefined" && payment ? payment.executiveMaxLine : 250
                                    unitText: qsTr("line") + tr.bind
                                    initialValue: row.storedLine
                                    onValueChangedByUser: page.rowChanged(row)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
