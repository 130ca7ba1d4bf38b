import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The form of the editor's selected upselling item: names, the syrup's canister and dose or the coffee-to-go
// product, displayed and images.
Item {
    id: form

    // The product's DatabaseObject status values.
    readonly property int notModified: 0
    readonly property int modifiedStatus: 1
    readonly property int newStatus: 2
    readonly property var editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var upselling: editor ? editor.selectedUpselling : null
    readonly property bool isSyrup: !!upselling && upselling.type === AbstractUpsellingItem.Syrup
    readonly property bool isCoffeeToGo: !!upselling && upselling.type === AbstractUpsellingItem.CTG
    readonly property bool isTamber: typeof isModelTamber !== "undefined" && isModelTamber
    readonly property int itemHeight: column.implicitHeight
    readonly property string upsellingNameString: {
        var name = ""
        if (upselling)
            name = tr.translatedModeSelected ? upselling.translatedName : upselling.name
        return name !== "" ? name : qsTr("Upselling") + tr.bind
    }
    readonly property bool displayNameModified: names.displayNameModified
    // Whether an image was chosen since the last save; the editor hears it with the save.
    property bool imagesChanged: false

    function toast(text) {
        guiManager.displayToast(text)
    }

    function markModified() {
        if (upselling)
            upselling.status = form.modifiedStatus
    }

    // The valid coffee-to-go products offered to the item.
    function coffeeToGoEntries() {
        var entries = []
        var list = editor ? editor.coffeeToGoProducts : null
        if (!list)
            return entries
        for (var i = 0; i < list.count(); ++i) {
            var product = list.get(i)
            if (product && product.isValid)
                entries.push({ "text": tr.translatedModeSelected ? product.translatedName : product.name,
                               "value": product.dbId, "product": product })
        }
        return entries
    }

    function canisterText() {
        if (!isSyrup || !upselling.canister || !editor || !editor.syrupGroup)
            return ""
        var canisters = editor.syrupGroup.canisters
        for (var i = 0; i < canisters.length; ++i) {
            if (canisters[i] === upselling.canister)
                return editor.syrupGroup.canisterNames[i]
        }
        return ""
    }

    function resetRows() {
        canisterChoice.reset()
        dosePicker.reset()
        coffeeToGoChoice.reset()
    }

    function saveUpselling() {
        if (!upselling || !editor)
            return false
        if ((upselling.status === form.newStatus || names.nameChanged)
                && editor.checkProductDuplicateName(upselling.name, Product.UpsellingType)) {
            toast(qsTr("An upselling with same name already exists.") + tr.bind)
            return false
        }
        names.storeDisplayName()
        if (!editor.saveCurrentProduct(Product.UpsellingType, imagesChanged)) {
            toast(qsTr("Failed to save upselling") + tr.bind)
            return false
        }
        imagesChanged = false
        toast(qsTr("Upselling saved") + tr.bind)
        names.reset()
        return true
    }

    function discardUpselling() {
        var done = actions.discard()
        imagesChanged = false
        resetRows()
        return done
    }

    function saveAsUpselling() {
        actions.saveAs()
    }

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight
    enabled: !globalStringListDialog.visible

    onVisibleChanged: {
        if (!visible) {
            if (imageDialog)
                imageDialog.close()
            if (actions)
                actions.close()
        }
    }
    onUpsellingChanged: imagesChanged = false

    // The button image through the item's own source, as the image tiles edit their pictures.
    ProductPictureProperty {
        id: buttonImage

        target: form.upselling
        propertyName: "secondImageSource"
        imageTitle: QT_TR_NOOP("Button image")
        optional: false
    }

    ProductImageFileDialog {
        id: imageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        z: 1000
        kindTitle: qsTr("Choose an image for upselling") + tr.bind
        nameText: form.upsellingNameString
        onImageChosen: {
            form.imagesChanged = true
            form.markModified()
        }
    }

    ProductEditionActions {
        id: actions

        product: form.upselling
        productType: Product.UpsellingType
        nameRows: names
        nameText: form.upsellingNameString
        savedToast: qsTr("Upselling saved") + tr.bind
        failedToast: qsTr("Failed to save upselling") + tr.bind
        sameNameToast: qsTr("An upselling with the same name already exists.") + tr.bind
        saveAsSavedToast: qsTr("Beverage saved") + tr.bind
        saveAsFailedToast: qsTr("Failed to save beverage") + tr.bind
        onSavedAs: {
            if (ok)
                form.imagesChanged = false
        }
    }

    Column {
        id: column

        width: form.width
        spacing: 5

        ProductNameRows {
            id: names

            objectName: "upsellingNames"
            width: column.width
            product: form.upselling
            productType: Product.UpsellingType
            uniqueNameDescription: qsTr("Unique name identifying upselling") + tr.bind
            displayNameDescription: qsTr("Name of upselling, as displayed in main screen") + tr.bind
        }

        ProductPA6Row {
            objectName: "upsellingPA6"
            width: column.width
            product: form.upselling
        }

        TechnicalComboBoxWithDialogRow {
            id: canisterChoice

            objectName: "upsellingCanister"
            width: column.width
            visible: form.isSyrup
            label: qsTr("Canister type") + tr.bind
            description: qsTr("Select canister for upselling") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Canister selection") + tr.bind
            model: form.editor && form.editor.syrupGroup ? form.editor.syrupGroup.canisterNames : []
            initialValue: form.isSyrup ? form.canisterText() : ""
            onSelectionChangedByUser: {
                var canisters = form.editor.syrupGroup.canisters
                if (!form.isSyrup || index < 0 || index >= canisters.length)
                    return
                form.upselling.canister = canisters[index]
                form.markModified()
            }
        }

        TechnicalPickerWithKeypadRow {
            id: dosePicker

            objectName: "upsellingDose"
            width: column.width
            visible: form.isSyrup
            label: qsTr("Dose of syrup for this upselling (time) ") + tr.bind
                   + (form.isSyrup && form.upselling.dose === -1 ? qsTr("(Not set yet)") + tr.bind : "")
            description: qsTr("Set the dose of syrup to be dispense with the beverage") + tr.bind
            min: 1
            max: 100
            unitText: "ds"
            initialValue: form.isSyrup && form.upselling.dose > 0 ? form.upselling.dose : 1
            onValueChangedByUser: {
                if (!form.isSyrup)
                    return
                form.upselling.dose = value
                form.markModified()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: coffeeToGoChoice

            readonly property var entries: form.isCoffeeToGo ? form.coffeeToGoEntries() : []

            objectName: "upsellingCoffeeToGo"
            width: column.width
            visible: form.isCoffeeToGo
            label: qsTr("Coffee to Go") + tr.bind
            description: qsTr("Show used CTG") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Choose available CTG from list") + tr.bind
            model: entries
            useModelDataText: true
            initialValue: form.isCoffeeToGo ? findTextBasedOnValue(form.upselling.productId) : ""
            onSelectionChangedByUser: {
                var entry = entries[index]
                if (!form.isCoffeeToGo || !entry)
                    return
                form.upselling.productId = entry.value
                form.upselling.isCTGLid = entry.product.isLid
                form.markModified()
            }
        }

        Text {
            objectName: "upsellingWarning"
            width: column.width
            visible: !!form.upselling && !form.upselling.isValid
            wrapMode: Text.WordWrap
            color: "#c00000"
            font.pixelSize: 20
            text: form.isSyrup
                  ? qsTr("Upselling is not available because it has no valid syrup product or dose of syrup is not set")
                    + tr.bind
                  : qsTr("Upselling is not available because it has no valid CTG product") + tr.bind
        }

        ProductDisplayedRow {
            objectName: "upsellingDisplayed"
            width: column.width
            product: form.upselling
            description: qsTr("Upselling displayed or not to customers") + tr.bind
        }

        Row {
            spacing: 20

            ProductImageTile {
                objectName: "upsellingButtonImage"
                handler: buttonImage
                defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
                suggestedSize: form.isTamber ? "350 x 350" : "730 x 398"
                onChooseImage: imageDialog.openFor(handler, title)
            }

            ProductImageTile {
                objectName: "upsellingCupImage"
                visible: form.isTamber
                handler: form.upselling ? form.upselling.mainImageHandler : null
                title: qsTr("Cup image") + tr.bind
                defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
                suggestedSize: "350 x 350"
                onChooseImage: imageDialog.openFor(handler, title)
            }
        }
    }
}
