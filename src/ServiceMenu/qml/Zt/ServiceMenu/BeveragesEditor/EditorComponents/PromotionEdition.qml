import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The form of the editor's selected promotion: names, displayed, image and the up to three products it sells.
Item {
    id: form

    // The product's DatabaseObject status values.
    readonly property int notModified: 0
    readonly property int modifiedStatus: 1
    readonly property int newStatus: 2
    readonly property var editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var promotion: editor ? editor.selectedPromotion : null
    readonly property bool snacksSupported: guiSettings.isSnackAndFoodMachineSupported
    readonly property bool coffeeToGoSupported: guiSettings.isCoffeeToGoMachineSupported
    readonly property bool bothSupported: snacksSupported && coffeeToGoSupported
    readonly property int itemHeight: column.implicitHeight
    readonly property string promotionNameString: {
        var name = ""
        if (promotion)
            name = tr.translatedModeSelected ? promotion.translatedName : promotion.name
        return name !== "" ? name : qsTr("Promotion") + tr.bind
    }
    readonly property bool displayNameModified: names.displayNameModified
    readonly property bool hasFirstProduct: !!promotion && promotion.firstProductId >= 0
    readonly property bool hasSecondProduct: !!promotion && promotion.secondProductId >= 0
    readonly property bool hasThirdProduct: !!promotion && promotion.thirdProductId >= 0
    // The second and third products are of this type.
    readonly property int secondType: {
        if (secondTypeChoice.visible && promotion && (promotion.secondProductType === Product.SnackType
                                                      || promotion.secondProductType === Product.CoffeeToGoType))
            return promotion.secondProductType
        return snacksSupported ? Product.SnackType : Product.CoffeeToGoType
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    function firstTypeEntries() {
        var entries = [{ "text": qsTr("Beverages") + tr.bind, "value": Product.BeverageType }]
        if (snacksSupported)
            entries.push({ "text": qsTr("Snacks and food") + tr.bind, "value": Product.SnackType })
        if (coffeeToGoSupported)
            entries.push({ "text": qsTr("Coffee To Go") + tr.bind, "value": Product.CoffeeToGoType })
        return entries
    }

    function secondTypeEntries() {
        return [{ "text": qsTr("Snacks and food") + tr.bind, "value": Product.SnackType },
                { "text": qsTr("Coffee To Go") + tr.bind, "value": Product.CoffeeToGoType }]
    }

    function listOfType(type) {
        if (!editor)
            return null
        if (type === Product.BeverageType)
            return editor.beverages
        if (type === Product.SnackType)
            return editor.snacks
        if (type === Product.CoffeeToGoType)
            return editor.coffeeToGoProducts
        return null
    }

    // The available, not fake products of a type, as entries with their database id as value.
    function productEntries(type) {
        var entries = []
        var list = listOfType(type)
        if (!list)
            return entries
        for (var i = 0; i < list.count(); ++i) {
            var product = list.get(i)
            if (product && !product.isFake && product.isAvailable)
                entries.push({ "text": tr.translatedModeSelected ? product.translatedName : product.name,
                               "value": product.dbId })
        }
        return entries
    }

    function productText(id) {
        if (!editor || id < 0)
            return ""
        var product = editor.productFromId(id)
        if (!product)
            return ""
        return tr.translatedModeSelected ? product.translatedName : product.name
    }

    function markModified() {
        if (promotion)
            promotion.status = form.modifiedStatus
    }

    function resetPickers() {
        firstTypeChoice.reset()
        secondTypeChoice.reset()
        firstProductChoice.reset()
        secondProductChoice.reset()
        thirdProductChoice.reset()
    }

    function savePromotion() {
        if (!promotion || !editor)
            return false
        var isNew = promotion.status === form.newStatus
        if ((isNew || names.nameChanged) && editor.checkProductDuplicateName(promotion.name, Promotion.PromotionType)) {
            toast(qsTr("A promotion with same name already exists.") + tr.bind)
            return false
        }
        if (isNew && promotion.name === "New promotion") {
            toast(qsTr("Change the promotion name before saving.") + tr.bind)
            return false
        }
        if (!hasFirstProduct) {
            toast(qsTr("First Product not set.") + tr.bind)
            return false
        }
        if (bothSupported && (!hasSecondProduct || !secondProductChoice.enabled)) {
            toast(qsTr("Second Product not set.") + tr.bind)
            return false
        }
        if (!promotion.validProductTypes())
            return false
        if (!actions.save())
            return false
        resetPickers()
        return true
    }

    function discardPromotion() {
        var done = actions.discard()
        resetPickers()
        return done
    }

    function saveAsPromotion() {
        actions.saveAs()
    }

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight
    enabled: !globalStringListDialog.visible

    onVisibleChanged: {
        if (visible)
            resetPickers()
        else {
            if (imageDialog)
                imageDialog.close()
            if (actions)
                actions.close()
        }
    }

    ProductImageFileDialog {
        id: imageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        z: 1000
        kindTitle: qsTr("Choose an image for promotion") + tr.bind
        nameText: form.promotionNameString
        onImageChosen: form.markModified()
    }

    ProductEditionActions {
        id: actions

        product: form.promotion
        productType: Promotion.PromotionType
        nameRows: names
        nameText: form.promotionNameString
        savedToast: qsTr("Promotion saved") + tr.bind
        failedToast: qsTr("Failed to save promotion") + tr.bind
        sameNameToast: qsTr("A promotion with same name already exists.") + tr.bind
        // A changed unique name is checked as a save checks it, an unchanged one against every name.
        saveAsCheck: function(name) {
            if (!form.editor)
                return ""
            var exists = names.nameChanged ? form.editor.checkProductDuplicateName(name, Promotion.PromotionType)
                                           : form.editor.checkProductNameAlreadyExists(name, Promotion.PromotionType)
            return exists ? sameNameToast : ""
        }
        onSavedAs: {
            if (ok)
                form.resetPickers()
        }
    }

    Column {
        id: column

        width: form.width
        spacing: 5

        ProductNameRows {
            id: names

            objectName: "promotionNames"
            width: column.width
            product: form.promotion
            productType: Promotion.PromotionType
            uniqueNameDescription: qsTr("Unique name identifying promotion") + tr.bind
            displayNameDescription: qsTr("Name of promotion, as displayed in main screen") + tr.bind
        }

        ProductPA6Row {
            objectName: "promotionPA6"
            width: column.width
            product: form.promotion
        }

        ProductDisplayedRow {
            objectName: "promotionDisplayed"
            width: column.width
            product: form.promotion
            description: qsTr("Promotion displayed or not to customers") + tr.bind
        }

        ProductImageTile {
            objectName: "promotionImage"
            handler: form.promotion ? form.promotion.mainImageHandler : null
            title: qsTr("Image") + tr.bind
            defaultImage: "qrc:/com/zt/beverageseditor/gfx/new_snack_food_product_default_image.png"
            suggestedSize: "730 x 398"
            onChooseImage: imageDialog.openFor(handler, title)
        }

        Row {
            width: column.width
            spacing: 10

            Text {
                width: (column.width - 10) / 2
                text: qsTr("Product Type") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }
            Text {
                width: (column.width - 10) / 2
                text: qsTr("Product Name") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }
        }

        Row {
            width: column.width
            spacing: 10

            Text {
                width: (column.width - 10) / 2
                text: qsTr("Select Product Type") + tr.bind
                font.pixelSize: 18
            }
            Text {
                width: (column.width - 10) / 2
                text: qsTr("Select the Product") + tr.bind
                font.pixelSize: 18
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: firstTypeChoice

            objectName: "promotionFirstType"
            width: column.width
            label: qsTr("First Product") + tr.bind
            description: qsTr("First Product to be dispensed when buying this promotion") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Products type") + tr.bind
            model: form.firstTypeEntries()
            useModelDataText: true
            initialValue: form.promotion ? findTextBasedOnValue(form.promotion.firstProductType) : ""
            onSelectionChangedByUser: {
                var entry = model[index]
                if (!form.promotion || !entry || form.promotion.firstProductType === entry.value)
                    return
                form.promotion.firstProductType = entry.value
                form.promotion.firstProductId = -1
                form.markModified()
                firstProductChoice.reset()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: firstProductChoice

            objectName: "promotionFirstProduct"
            width: column.width
            label: qsTr("First Product") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Choose the First Product to Dispense") + tr.bind
            model: form.promotion ? form.productEntries(form.promotion.firstProductType) : []
            useModelDataText: true
            initialValue: form.promotion ? form.productText(form.promotion.firstProductId) : ""
            onSelectionChangedByUser: {
                var entry = model[index]
                if (!form.promotion || !entry)
                    return
                form.promotion.firstProductId = entry.value
                form.markModified()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: secondTypeChoice

            objectName: "promotionSecondType"
            width: column.width
            visible: !!form.promotion && form.promotion.firstProductType === Product.BeverageType
                     && form.hasFirstProduct && form.bothSupported
            label: qsTr("Second Product") + tr.bind
            description: qsTr("Second Product to be dispensed when buying this promotion") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Products type") + tr.bind
            model: form.secondTypeEntries()
            useModelDataText: true
            initialValue: form.promotion ? findTextBasedOnValue(form.promotion.secondProductType) : ""
            onSelectionChangedByUser: {
                var entry = model[index]
                if (!form.promotion || !entry || form.promotion.secondProductType === entry.value)
                    return
                form.promotion.secondProductType = entry.value
                form.promotion.secondProductId = -1
                form.promotion.thirdProductId = -1
                form.markModified()
                secondProductChoice.reset()
                thirdProductChoice.reset()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: secondProductChoice

            objectName: "promotionSecondProduct"
            width: column.width
            enabled: form.hasFirstProduct
            label: qsTr("Second Product") + tr.bind
            description: secondTypeChoice.visible
                         ? "" : qsTr("Second Product to be dispensed when buying this promotion") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Choose the Second Product to Dispense") + tr.bind
            model: form.productEntries(form.secondType)
            useModelDataText: true
            initialValue: form.promotion ? form.productText(form.promotion.secondProductId) : ""
            onSelectionChangedByUser: {
                var entry = model[index]
                if (!form.promotion || !entry)
                    return
                form.promotion.secondProductType = form.secondType
                form.promotion.secondProductId = entry.value
                form.markModified()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: thirdProductChoice

            objectName: "promotionThirdProduct"
            width: column.width
            enabled: form.hasSecondProduct
            label: qsTr("Third Product") + tr.bind
            description: qsTr("Third Product to be dispensed when buying this promotion") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Choose the Third Product to Dispense") + tr.bind
            model: form.productEntries(form.secondType)
            useModelDataText: true
            initialValue: form.promotion ? form.productText(form.promotion.thirdProductId) : ""
            onSelectionChangedByUser: {
                var entry = model[index]
                if (!form.promotion || !entry)
                    return
                form.promotion.thirdProductType = form.secondType
                form.promotion.thirdProductId = entry.value
                form.markModified()
            }
        }

        TechnicalButtonRow {
            objectName: "promotionClearThird"
            width: column.width
            label: qsTr("Clear Third Product") + tr.bind
            buttonText: qsTr("Clear") + tr.bind
            enabled: form.hasThirdProduct
            onClicked: {
                form.promotion.thirdProductId = -1
                form.markModified()
                thirdProductChoice.reset()
            }
        }
    }
}
