import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The products' EVA-DTS item numbers, one type at a time: each product's number within its type's range (offset + 1
// to offset + 99), a renumbering in list order, and a save refused while two products share a number.
ConfigurationView {
    id: root

    readonly property bool vertical: typeof appLayout !== "undefined" && appLayout !== null && appLayout.isVertical === true

    objectName: "beverageItemNumbersView"
    action: MenuItem.ActionBeverageItemNumber
    title: (vertical ? qsTr("Product item numbers") : qsTr("Beverage item numbers")) + tr.bind
    subtitle: (vertical ? qsTr("Product item numbers selection") : qsTr("Beverage item numbers selection")) + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property QtObject configuration: root.currentConfig
        readonly property var types: {
            var entries = [{ name: QT_TR_NOOP("Beverages"), type: Product.BeverageType }]
            if (guiSettings.isSnackAndFoodMachineSupported)
                entries.push({ name: QT_TR_NOOP("Snacks and food"), type: Product.SnackType })
            if (guiSettings.isCoffeeToGoMachineSupported)
                entries.push({ name: QT_TR_NOOP("Coffee To Go"), type: Product.CoffeeToGoType })
            entries.push({ name: QT_TR_NOOP("Special Type Products"), type: Product.SpecialType })
            if (guiSettings.isSnackAndFoodMachineSupported || guiSettings.isCoffeeToGoMachineSupported)
                entries.push({ name: QT_TR_NOOP("Promotions"), type: Product.PromotionType })
            return entries
        }
        readonly property var typeNames: {
            var names = []
            for (var i = 0; i < types.length; ++i)
                names.push(qsTr(types[i].name) + tr.bind)
            return names
        }
        property int productType: Product.BeverageType
        // The listed products of the type, in the configuration's order.
        property var products: []
        // Raised at each candidate change, so that the modified state is computed again.
        property int revision: 0

        function isModified() {
            if (revision < 0)
                return false
            for (var i = 0; i < products.length; ++i) {
                if (products[i].candidateItemNumber !== products[i].itemNumber)
                    return true
            }
            return false
        }

        function productName(product) {
            return tr.translatedModeSelected ? product.translatedName : product.name
        }

        // The configuration's ordered list of the type, each candidate back at the stored number.
        function load() {
            var list = []
            if (configuration) {
                var ordered
                switch (productType) {
                case Product.SnackType:
                    configuration.orderAvailableSnacks()
                    ordered = configuration.orderedAvailableSnacks
                    break
                case Product.CoffeeToGoType:
                    configuration.orderAvailableCoffeeToGoProducts()
                    ordered = configuration.orderedAvailableCoffeeToGoProducts
                    break
                case Product.SpecialType:
                    configuration.orderAvailableSpecialProducts()
                    ordered = configuration.orderedAvailableSpecialProducts
                    break
                case Product.PromotionType:
                    configuration.orderAvailablePromotions()
                    ordered = configuration.orderedAvailablePromotions
                    break
                default:
                    configuration.orderAvailableBeverages()
                    ordered = configuration.orderedAvailableBeverages
                    break
                }
                for (var i = 0; i < ordered.length; ++i)
                    list.push(ordered[i])
            }
            for (var j = 0; j < list.length; ++j)
                list[j].candidateItemNumber = list[j].itemNumber
            products = list
            // Rows kept by the list show the stored numbers again.
            for (var k = 0; k < numberRows.count; ++k) {
                var row = numberRows.itemAt(k)
                if (row)
                    row.number.reset()
            }
            ++revision
        }

        function typeIndex() {
            for (var i = 0; i < types.length; ++i) {
                if (types[i].type === productType)
                    return i
            }
            return 0
        }

        // Numbers the list from 1 in its order; snacks of the second slave machine count apart from the others.
        function reorder() {
            var next = 1
            var nextSecondSlave = 1
            for (var i = 0; i < products.length; ++i) {
                var product = products[i]
                var offset = product.productItemNumberOffset
                if (offset < 0)
                    continue
                var number
                // 1: the second slave machine.
                if (productType === Product.SnackType && product.slaveMachineNumber === 1)
                    number = nextSecondSlave++
                else
                    number = next++
                product.candidateItemNumber = number + offset
                var row = numberRows.itemAt(i)
                if (row)
                    row.number.value = product.candidateItemNumber
            }
            ++revision
        }

        // The first product whose candidate another one took before; null when none (-1 is no number).
        function duplicate() {
            var seen = {}
            for (var i = 0; i < products.length; ++i) {
                var number = products[i].candidateItemNumber
                if (number === -1)
                    continue
                if (seen[number] === true)
                    return products[i]
                seen[number] = true
            }
            return null
        }

        function saveProduct(product) {
            switch (product.productType) {
            case Product.SnackType:
                return configuration.saveSnack(product)
            case Product.CoffeeToGoType:
                return configuration.saveCoffeeToGo(product)
            case Product.SpecialType:
                return configuration.saveSpecialProduct(product)
            case Product.PromotionType:
                return configuration.savePromotion(product)
            default:
                return configuration.saveBeverage(product)
            }
        }

        modified: isModified()

        onPageShown: {
            productType = Product.BeverageType
            typeChoice.currentIndex = typeIndex()
            load()
        }
        onSave: {
            var twin = duplicate()
            if (twin) {
                guiManager.displayToast(productName(twin) + qsTr(" has a duplicate item number, cannot save") + tr.bind)
                return
            }
            var saved = configuration !== null
            for (var i = 0; i < products.length; ++i) {
                var product = products[i]
                if (product.candidateItemNumber === product.itemNumber)
                    continue
                product.itemNumber = product.candidateItemNumber
                saved = saveProduct(product) && saved
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            load()
        }
        onDiscard: {
            load()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalComboBoxWithDialogRow {
                id: typeChoice

                objectName: "productsType"
                width: parent.width
                label: qsTr("Products type") + tr.bind
                description: qsTr("Select the products' type to be displayed") + tr.bind
                dialogTitle: qsTr("Products type") + tr.bind
                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                model: page.typeNames
                initialValue: page.typeNames.length > 0 ? page.typeNames[0] : ""
                onSelectionChangedByUser: {
                    page.productType = page.types[index].type
                    page.load()
                }
            }

            TechnicalButton {
                objectName: "reorder"
                width: 300
                height: 60
                enabled: !page.modified
                text: qsTr("Reorder") + tr.bind
                onClicked: page.reorder()
            }

            Repeater {
                id: numberRows

                model: page.products

                Row {
                    readonly property QtObject product: modelData
                    readonly property int offset: product ? product.productItemNumberOffset : -1
                    property alias number: numberRow

                    width: parent.width
                    spacing: 6

                    Item {
                        width: 18
                        height: numberRow.height

                        Rectangle {
                            objectName: "displayedIcon" + index
                            anchors.centerIn: parent
                            width: 14
                            height: width
                            radius: width / 2
                            color: "#43a047"
                            visible: product !== null && product.isDisplayed === true

                            MouseArea {
                                anchors.fill: parent
                                onClicked: guiManager.displayToast(
                                               qsTr("Product is currently displayed to customers") + tr.bind)
                            }
                        }
                    }
                    TechnicalPickerWithKeypadRow {
                        id: numberRow

                        objectName: "itemNumber" + index
                        width: parent.width - 24
                        label: product ? page.productName(product) + " " + qsTr("number") + tr.bind : ""
                        description: offset < 0 ? qsTr("Selected Product Type not handled") + tr.bind : ""
                        showDescription: offset < 0
                        keypadTitle: label
                        min: offset < 0 ? -1 : offset + 1
                        max: offset < 0 ? -1 : offset + 99
                        initialValue: product ? product.itemNumber : -1
                        onValueChangedByUser: {
                            product.candidateItemNumber = value
                            ++page.revision
                        }
                    }
                }
            }
        }
    }
}
