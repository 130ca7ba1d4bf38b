import QtQuick 2.15
import QtQuick.Window 2.2
import com.zt 1.0
import "Components"

// The EVA-DTS audit on screen: sales, free and test vends per product with their totals, the cash audit's fixed
// field list, the ingredients and the vend tokens. Money is kept in minor units and shown with the payment's
// decimals. The rows scroll in a list below the header that fills the rest of the page: only the rows in sight are
// made, so that long product lists open quickly.
ConfigurationView {
    id: root

    objectName: "auditView"
    action: MenuItem.ActionShowAudit
    title: qsTr("Show Audit") + tr.bind
    subtitle: qsTr("EVA DTS") + tr.bind
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property QtObject configuration: root.currentConfig
            readonly property QtObject statistics: typeof globalStatistics !== "undefined" ? globalStatistics : null
            readonly property int decimals: typeof payment !== "undefined" && payment ? payment.decimals : 0
            property int filter: Machine.Sales
            property int productType: Product.BeverageType
            property bool orderBySales: false
            // Raised at each showing and after each choice, so that the values are read again.
            property int refresh: 0

            readonly property bool productFilter: filter === Machine.Sales || filter === Machine.FreeVend
                                                  || filter === Machine.TestVend
            readonly property var types: {
                var entries = [{ name: QT_TR_NOOP("Beverages"), type: Product.BeverageType }]
                if (guiSettings.isSnackAndFoodMachineSupported)
                    entries.push({ name: QT_TR_NOOP("Snacks and food"), type: Product.SnackType })
                entries.push({ name: QT_TR_NOOP("Special Type Products"), type: Product.SpecialType })
                if (guiSettings.isSnackAndFoodMachineSupported || guiSettings.isCoffeeToGoMachineSupported)
                    entries.push({ name: QT_TR_NOOP("Promotions"), type: Product.PromotionType })
                if (guiSettings.isCoffeeToGoMachineSupported)
                    entries.push({ name: QT_TR_NOOP("CoffeeToGo"), type: Product.CoffeeToGoType })
                return entries
            }
            readonly property var typeNames: {
                var names = []
                for (var i = 0; i < types.length; ++i)
                    names.push(qsTr(types[i].name) + tr.bind)
                return names
            }
            readonly property var filterNames: {
                var names = []
                var filters = machine.evadtsFilter
                for (var i = 0; i < filters.length; ++i)
                    names.push(qsTr(machine.evadtsValueToString(i)) + tr.bind)
                return names
            }
            // The EVA-DTS names of the filter's columns: count, count since reset, value, value since reset.
            readonly property var totalNames: {
                switch (filter) {
                case Machine.FreeVend:
                    return ["VA302", "VA304"]
                case Machine.TestVend:
                    return ["VA202", "VA204"]
                default:
                    return ["VA102", "VA104", "VA101", "VA103"]
                }
            }
            readonly property var productNames: {
                switch (filter) {
                case Machine.FreeVend:
                    return ["PA401", "PA403"]
                case Machine.TestVend:
                    return ["PA301", "PA303"]
                default:
                    return ["PA201", "PA203", "PA202", "PA204"]
                }
            }
            readonly property string typeSuffix: {
                switch (productType) {
                case Product.SnackType:
                    return "_snacks"
                case Product.SpecialType:
                    return "_specialtypes"
                case Product.PromotionType:
                    return "_promotions"
                case Product.CoffeeToGoType:
                    return "_coffeetogos"
                default:
                    return "_beverages"
                }
            }
            readonly property string typeTotalLabel: {
                switch (productType) {
                case Product.SnackType:
                    return qsTr("SNACKS AND FOOD") + tr.bind
                case Product.SpecialType:
                    return qsTr("SPECIAL TYPE") + tr.bind
                case Product.PromotionType:
                    return qsTr("PROMOTIONS") + tr.bind
                case Product.CoffeeToGoType:
                    return qsTr("COFFEETOGO") + tr.bind
                default:
                    return qsTr("BEVERAGES") + tr.bind
                }
            }
            readonly property var columnTitles: {
                var first
                if (filter === Machine.Ingredients)
                    first = qsTr("Ingredient") + tr.bind
                else if (filter === Machine.VendTokens)
                    first = qsTr("Vend Tokens") + tr.bind
                else if (productType === Product.SnackType)
                    first = qsTr("Snacks and food") + tr.bind
                else if (productType === Product.SpecialType)
                    first = qsTr("Special Product") + tr.bind
                else if (productType === Product.PromotionType)
                    first = qsTr("Promotions") + tr.bind
                else if (productType === Product.CoffeeToGoType)
                    first = qsTr("CoffeeToGo") + tr.bind
                else
                    first = qsTr("Beverage") + tr.bind
                var titles = [first, qsTr("Total count") + tr.bind, qsTr("Total count\nsince last reset") + tr.bind]
                if (filter === Machine.Sales)
                    titles.push(qsTr("Total value") + tr.bind, qsTr("Total value\nsince last reset") + tr.bind)
                return titles
            }
            readonly property QtObject products: {
                if (!configuration)
                    return null
                switch (productType) {
                case Product.SnackType:
                    return configuration.availableSnacks
                case Product.SpecialType:
                    return configuration.availableSpecialProducts
                case Product.PromotionType:
                    return configuration.availablePromotions
                case Product.CoffeeToGoType:
                    return configuration.availableCoffeeToGo
                default:
                    return orderBySales ? configuration.availableBeveragesOrderedBySalesCounter
                                        : configuration.availableBeverages
                }
            }
            // The rows below the header: products, ingredients or vend tokens.
            readonly property var listModel: {
                if (filter === Machine.Ingredients)
                    return statistics ? statistics.ingredientStatistics : []
                if (filter === Machine.VendTokens)
                    return statistics ? statistics.vendTokenStatistics : []
                if (productFilter)
                    return products
                return []
            }
            // The cash audit's fields in their order: a name, whether it is money; an empty name separates.
            readonly property var cashFields: [
                ["CA201", true], ["CA203", true], ["CA202", false], ["CA204", false], ["", false],
                ["CA301", true], ["CA305", true], ["CA304", true], ["CA308", true], ["", false],
                ["CA302", true], ["CA306", true], ["", false],
                ["CA401", true], ["CA403", true], ["CA402", true], ["CA404", true], ["", false],
                ["CA901", true], ["CA902", true], ["", false],
                ["CA801", true], ["CA802", true], ["", false],
                ["CA303", true], ["CA307", true], ["CA1001", true], ["CA1002", true], ["CA1501_ALL", true], ["", false],
                ["DA201", true], ["DA202", false], ["DA203", true], ["DA204", false], ["DA301", true], ["DA302", true],
                ["DA401", true], ["DA402", true], ["", false],
                ["DB201", true], ["DB202", false], ["DB203", true], ["DB204", false], ["DB301", true], ["DB302", true],
                ["DB401", true], ["DB402", true], ["", false],
                ["TA201", true], ["TA202", false], ["TA203", true], ["TA204", false], ["TA205", true], ["TA206", false],
                ["TA207", true], ["TA208", false], ["", false],
                ["TA301", true], ["TA302", true]
            ]
            readonly property real rowHeight: typeof appLayout !== "undefined" && appLayout
                ? appLayout.statisticsRowHeight : 40
            // The height the lists may reach: the frame's page area, else the window.
            readonly property real pageBottom: root.pageArea ? root.pageArea.height : Window.height
            readonly property real firstColumnWidth: width * (filter === Machine.Sales ? 0.36 : 0.5)
            readonly property real valueColumnWidth: (width - firstColumnWidth) / (columnTitles.length - 1)

            // Minor units as the payment shows them: divided by ten to the decimals, with that many decimals (within
            // what toFixed takes: a payment without decimals set shows whole units, not a script error).
            function money(value) {
                var number = Number(value)
                if (isNaN(number))
                    return String(value)
                var places = Math.min(20, Math.max(0, Math.floor(Number(decimals)) || 0))
                return (number / Math.pow(10, places)).toFixed(places)
            }

            // The EVA-DTS value of that name, as money when asked; read again on each refresh.
            function globalValue(name, isMoney) {
                if (!statistics || refresh < 0)
                    return ""
                var value = statistics.evadtsValue(name)
                return isMoney ? money(value) : value
            }

            function productValue(product, name, isMoney) {
                if (!product || refresh < 0)
                    return ""
                var value = product.evadtsValue(name)
                return isMoney ? money(value) : value
            }

            function typeIndex() {
                for (var i = 0; i < types.length; ++i) {
                    if (types[i].type === productType)
                        return i
                }
                return 0
            }

            function chooseFilter(index) {
                filter = index
                if (!productFilter) {
                    productType = Product.BeverageType
                    typeChoice.currentIndex = typeIndex()
                }
                ++refresh
            }

            function setOrderBySales(on) {
                if (on && configuration)
                    configuration.updateAvailableBeveragesModelOrderedBySalesCounter()
                orderBySales = on
                ++refresh
            }

            onPageShown: {
                filter = Machine.Sales
                productType = Product.BeverageType
                orderBySales = false
                auditType.currentIndex = Machine.Sales
                typeChoice.currentIndex = typeIndex()
                ++refresh
            }

            Column {
                width: parent.width
                spacing: 5

                TechnicalComboBoxWithDialogRow {
                    id: auditType

                    objectName: "auditType"
                    width: parent.width
                    label: qsTr("Audit type") + tr.bind
                    description: qsTr("Select filter for audit on screen") + tr.bind
                    dialogTitle: label
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: body.filterNames
                    initialValue: body.filterNames.length > 0 ? body.filterNames[0] : ""
                    onSelectionChangedByUser: body.chooseFilter(index)
                }

                TechnicalButton {
                    objectName: "orderBySales"
                    width: Math.min(parent.width, 600)
                    height: 60
                    visible: body.filter === Machine.Sales
                    checkable: true
                    checked: body.orderBySales
                    text: qsTr("Order by Sales Counter") + tr.bind
                    onClicked: body.setOrderBySales(!body.orderBySales)
                }

                TechnicalComboBoxWithDialogRow {
                    id: typeChoice

                    objectName: "productsType"
                    width: parent.width
                    visible: body.productFilter
                    label: qsTr("Products type") + tr.bind
                    description: qsTr("Select the products' type to be displayed") + tr.bind
                    dialogTitle: label
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: body.typeNames
                    initialValue: body.typeNames.length > 0 ? body.typeNames[0] : ""
                    onSelectionChangedByUser: {
                        body.productType = body.types[index].type
                        ++body.refresh
                    }
                }

                Row {
                    objectName: "auditHeader"
                    visible: body.filter !== Machine.CashAudit
                    width: parent.width
                    height: body.rowHeight * 1.6

                    Repeater {
                        model: body.columnTitles

                        Text {
                            width: index === 0 ? body.firstColumnWidth : body.valueColumnWidth
                            height: parent.height
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                            font.pixelSize: 18
                            font.bold: true
                            wrapMode: Text.Wrap
                            text: modelData
                        }
                    }
                }

                // The totals of every product, then of the chosen type.
                Repeater {
                    model: body.productFilter ? 2 : 0

                    Row {
                        id: totalRow

                        readonly property string suffix: index === 0 ? "" : body.typeSuffix

                        objectName: index === 0 ? "totalProducts" : "totalType"
                        width: parent.width
                        height: body.rowHeight

                        Text {
                            width: body.firstColumnWidth
                            anchors.verticalCenter: parent.verticalCenter
                            font.pixelSize: 18
                            font.bold: true
                            elide: Text.ElideRight
                            text: index === 0 ? qsTr("TOTAL PRODUCTS") + tr.bind : body.typeTotalLabel
                        }
                        Repeater {
                            model: body.totalNames

                            Text {
                                objectName: "value" + index
                                width: body.valueColumnWidth
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignRight
                                font.pixelSize: 18
                                font.bold: true
                                text: body.globalValue(modelData + totalRow.suffix, index >= 2)
                            }
                        }
                    }
                }

                ListView {
                    id: entries

                    objectName: "auditEntries"
                    width: parent.width
                    height: Math.min(count * body.rowHeight, Math.max(body.rowHeight * 3, body.pageBottom - y))
                    visible: body.filter !== Machine.CashAudit
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: visible ? body.listModel : []

                    delegate: Row {
                        id: line

                        // A product, an ingredient's or a vend token's statistics.
                        readonly property QtObject entry: body.productFilter
                            ? (body.products ? body.products.get(index) : null) : modelData
                        readonly property var values: {
                            if (!entry)
                                return []
                            if (body.filter === Machine.Ingredients)
                                return [String(entry.quantityVendedSinceInit / 10),
                                        String(entry.quantityVendedSinceLastReset / 10)]
                            if (body.filter === Machine.VendTokens)
                                return [String(entry.acceptedCount), String(entry.acceptedCountSinceReset)]
                            var texts = []
                            for (var i = 0; i < body.productNames.length; ++i)
                                texts.push(body.productValue(entry, body.productNames[i], i >= 2))
                            return texts
                        }

                        objectName: "auditRow" + index
                        width: entries.width
                        height: body.rowHeight

                        Item {
                            width: body.firstColumnWidth
                            height: parent.height

                            Rectangle {
                                id: marker

                                objectName: "displayedIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.height * 0.4
                                height: width
                                radius: width / 2
                                color: "#43a047"
                                visible: body.productFilter && line.entry !== null && line.entry.isDisplayed === true

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: guiManager.displayToast(
                                                   qsTr("Product is currently displayed to customers") + tr.bind)
                                }
                            }
                            Text {
                                objectName: "entryName"
                                anchors.left: parent.left
                                anchors.leftMargin: parent.height * 0.6
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                font.pixelSize: 18
                                elide: Text.ElideRight
                                text: {
                                    if (!line.entry)
                                        return ""
                                    // An entry of another list while the rows are being replaced shows nothing.
                                    var shown
                                    if (body.filter === Machine.Ingredients)
                                        shown = line.entry.stringId
                                    else if (body.filter === Machine.VendTokens)
                                        shown = line.entry.value === undefined ? undefined
                                            : line.entry.value === 0 ? qsTr("FreeVend Token") + tr.bind
                                                                     : body.money(line.entry.value)
                                    else
                                        shown = tr.translatedModeSelected ? line.entry.translatedName : line.entry.name
                                    return shown === undefined ? "" : shown + tr.bind
                                }
                            }
                        }
                        Repeater {
                            model: line.values

                            Text {
                                objectName: "value" + index
                                width: body.valueColumnWidth
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignRight
                                font.pixelSize: 18
                                text: modelData
                            }
                        }
                    }
                }

                // The cash audit: a description and a value per field, blank rows between the groups.
                ListView {
                    id: cashEntries

                    objectName: "cashEntries"
                    width: parent.width
                    height: Math.min(count * body.rowHeight, Math.max(body.rowHeight * 3, body.pageBottom - y))
                    visible: body.filter === Machine.CashAudit
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: visible ? body.cashFields : []

                    delegate: Item {
                        readonly property string field: modelData[0]

                        objectName: field === "" ? "cashSeparator" + index : "cashRow" + index
                        width: cashEntries.width
                        height: field === "" ? body.rowHeight / 2 : body.rowHeight

                        Text {
                            objectName: "cashDescription"
                            visible: field !== ""
                            width: parent.width * 0.75
                            anchors.verticalCenter: parent.verticalCenter
                            font.pixelSize: 18
                            elide: Text.ElideRight
                            text: field !== "" && body.statistics && body.refresh >= 0
                                ? body.statistics.evadtsDescription(field) + tr.bind : ""
                        }
                        Text {
                            objectName: "cashValue"
                            visible: field !== ""
                            anchors.right: parent.right
                            width: parent.width * 0.25
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            font.pixelSize: 18
                            text: field !== "" ? body.globalValue(field, modelData[1]) : ""
                        }
                    }
                }
            }
        }
    }
}
