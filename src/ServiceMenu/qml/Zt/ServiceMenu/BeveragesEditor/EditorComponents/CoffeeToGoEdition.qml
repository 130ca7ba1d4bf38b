import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The form of the editor's selected coffee-to-go product or lid: names, lid choice, spiral id and settling time,
// playlist, images and attributes; it saves through the editor and dispenses the product for a test on the
// coffee-to-go unit.
Item {
    id: form

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject product: editor ? editor.selectedCoffeeToGoProduct : null
    readonly property QtObject currentMachine: typeof machine !== "undefined" ? machine : null
    readonly property QtObject coffeeToGoManager: currentMachine ? currentMachine.coffeeToGoManager : null
    readonly property QtObject unit: coffeeToGoManager ? coffeeToGoManager.coffeeToGo : null
    readonly property int coffeeToGoType: Product.CoffeeToGoType
    readonly property int itemHeight: rows.height
    readonly property string coffeeToGoNameString: nameText()
    readonly property int idOffset: product ? product.planogramToSpiralsOffset : 10
    readonly property bool isLid: product !== null && product.isLid
    // The stored code and id, for the duplicate checks of a changed product.
    property string storedCode: ""
    property int storedPlanogramId: -1
    // The product of the started test, until the machine's next end of dispensing.
    property int testedPlanogramId: -1
    property bool testStarted: false

    function nameText() {
        if (!product)
            return qsTr("CoffeeToGo product") + tr.bind
        var text = tr.translatedModeSelected ? product.translatedName : product.name
        return text !== "" ? text : qsTr("CoffeeToGo product") + tr.bind
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    function markModified() {
        if (product && product.status === Product.NotModified)
            product.status = Product.Modified
    }

    function remember() {
        storedCode = product ? product.code : ""
        storedPlanogramId = product ? product.planogramId : -1
    }

    function isNew() {
        return product !== null && product.status === Product.New
    }

    function setLid(lid) {
        if (!product)
            return
        product.isLid = lid
        if (lid) {
            product.lidType = CoffeeToGoProduct.DefaultLid
            product.settlingTime = product.defaultLidSettlingTime
            product.planogramId = product.undefinedPlanogramId !== undefined ? product.undefinedPlanogramId : 65535
        } else {
            product.lidType = CoffeeToGoProduct.NoLid
        }
        markModified()
    }

    // The id, code and id checks of a save: the text of the refusal, or "".
    function idAndCodeRefusal() {
        if (!product.isLid && product.planogramId < 0)
            return qsTr("A CoffeeToGo product id not assigned yet") + tr.bind
        var fresh = isNew()
        if (product.code !== "" && (fresh || product.code !== storedCode)
                && editor.checkCoffeeToGoDuplicateCode(product.code))
            return qsTr("A CoffeeToGo product with same Code already exists.") + tr.bind
        if (!product.isLid && (fresh || product.planogramId !== storedPlanogramId)
                && editor.checkCoffeeToGoDuplicateId(product.planogramId))
            return qsTr("A CoffeeToGo product with same Id already exists.") + tr.bind
        return ""
    }

    function saveCoffeeToGo() {
        if (!editor || !product)
            return false
        var refusal = idAndCodeRefusal()
        if (refusal !== "") {
            toast(refusal)
            return false
        }
        return actions.save()
    }

    function saveAsCoffeeToGo() {
        actions.saveAs()
    }

    function discardCoffeeToGo() {
        var done = actions.discard()
        resetRows()
        return done
    }

    function resetRows() {
        lidRow.reset()
        idPicker.reset()
        settlingPicker.reset()
        remember()
    }

    // The test button: the refusals, then the question.
    function testCoffeeToGo() {
        if (!coffeeToGoManager || !unit) {
            toast(qsTr("Warning: Invalid CoffeeToGo machine! Test CoffeeToGo product aborted.") + tr.bind)
            return
        }
        if (!product) {
            toast(qsTr("No CoffeeToGo product found") + tr.bind)
            return
        }
        if (!product.isLid && product.planogramId < 0) {
            toast(qsTr("Id not assigned yet") + tr.bind)
            return
        }
        actions.askTest(qsTr("Test CoffeeToGo product") + tr.bind, testQuestion)
    }

    function startCoffeeToGoTest() {
        if (!product || !unit)
            return
        var id = product.planogramId
        if (!product.isAvailable) {
            toast(qsTr("CoffeeToGo Product ") + tr.bind + (id + idOffset) + qsTr("not available") + tr.bind)
            return
        }
        if (!unit.isSelectionAvailable(id, product.isLid)) {
            toast(qsTr("No connection with CoffeeToGo machine or product not available") + tr.bind)
            return
        }
        testedPlanogramId = id
        toast(qsTr("CoffeeToGo product test started") + tr.bind)
        dispenseDelay.restart()
    }

    function dispenseTestProduct() {
        if (!product || !unit || unit.isErogating()) {
            guiManager.displayToast(qsTr("Test of CoffeeToGo product ") + tr.bind + (testedPlanogramId + idOffset)
                                    + qsTr(" failed") + tr.bind, 5)
            return
        }
        testStarted = editor.erogateTestCoffeeToGoProduct(product)
    }

    function onTestDispensed() {
        testStarted = false
        toast(qsTr("Open Door, take your product") + tr.bind)
        currentMachine.openDoorCoffeeToGoModule()
    }

    width: parent ? parent.width : 0
    height: rows.height
    enabled: typeof globalStringListDialog === "undefined" || !globalStringListDialog.visible

    onProductChanged: {
        remember()
        resetRows()
    }
    // Hidden or being unloaded (its children may already be gone): close what is open.
    onVisibleChanged: {
        if (visible)
            return
        if (actions)
            actions.close()
        if (imageDialog)
            imageDialog.close()
        if (nutritionalImageDialog)
            nutritionalImageDialog.close()
        if (attributeDialog)
            attributeDialog.close()
    }

    QtObject {
        id: testQuestion

        function confirmed() { form.startCoffeeToGoTest() }
    }

    Timer {
        id: dispenseDelay

        interval: 150
        onTriggered: form.dispenseTestProduct()
    }

    Connections {
        target: form.currentMachine
        enabled: form.testStarted

        function onErogationDone() { form.onTestDispensed() }
    }

    // The product's nutritional picture.
    ProductPictureProperty {
        id: nutritionalImage

        target: form.product
        propertyName: "nutritionalImage"
        imageTitle: "Nutritional Image"
        onEdited: form.markModified()
    }

    ProductEditionActions {
        id: actions

        product: form.product
        productType: form.coffeeToGoType
        nameRows: names
        nameText: form.coffeeToGoNameString
        savedToast: qsTr("CoffeeToGo product saved") + tr.bind
        failedToast: qsTr("Failed to save CoffeeToGo product") + tr.bind
        sameNameToast: qsTr("A CoffeeToGo product with same name already exists.") + tr.bind
        saveAsCheck: function(name) {
            if (form.editor && form.editor.checkProductNameAlreadyExists(name, form.coffeeToGoType))
                return sameNameToast
            return form.idAndCodeRefusal()
        }
        onSaved: {
            if (ok)
                form.remember()
        }
        onSavedAs: {
            if (ok)
                form.remember()
        }
    }

    ProductImageFileDialog {
        id: imageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        z: 1000
        kindTitle: qsTr("Choose an image for CoffeeToGo product") + tr.bind
        nameText: form.coffeeToGoNameString
        onImageChosen: form.markModified()
    }

    ProductImageFileDialog {
        id: nutritionalImageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        z: 1000
        kindTitle: qsTr("Choose a nutritional image for CoffeeToGo product") + tr.bind
        nameText: form.coffeeToGoNameString
    }

    ProductAttributeDialog {
        id: attributeDialog

        title: qsTr("CoffeeToGo product's attributes") + tr.bind
        description: qsTr("Set Attributes for the selected CoffeeToGo product") + tr.bind
        onConfirmed: form.markModified()
    }

    Column {
        id: rows

        width: parent.width
        spacing: 5

        ProductNameRows {
            id: names

            width: rows.width
            product: form.product
            productType: form.coffeeToGoType
            useJustName: true
            uniqueNameDescription: qsTr("Unique name identifying CoffeeToGo product") + tr.bind
            displayNameDescription: qsTr("Name of CoffeeToGo product, as displayed in main screen") + tr.bind
        }

        TechnicalCheckBoxRow {
            id: lidRow

            objectName: "coffeeToGoIsLid"
            width: parent.width
            visible: form.product !== null
            label: qsTr("is Lid") + tr.bind
            description: qsTr("Let the Id of the product to the unassigned") + tr.bind
            initialValue: form.isLid
            onCheckedChangedByUser: {
                form.setLid(checked)
                reset()
            }
        }

        TechnicalPickerWithKeypadRow {
            id: idPicker

            objectName: "coffeeToGoId"
            width: parent.width
            visible: form.product !== null && !form.isLid
            label: qsTr("Id") + tr.bind + (form.product && form.product.planogramId < 0 ? qsTr(" (not set yet)")
                                                                                         + tr.bind : "")
            description: qsTr("Id numbers") + tr.bind
            min: 10
            max: 70
            keypadTitle: qsTr("Id") + tr.bind
            initialValue: form.product && form.product.planogramId >= 0 ? form.product.planogramId + form.idOffset : min
            onValueChangedByUser: {
                if (!form.product)
                    return
                form.product.planogramId = value - form.idOffset
                form.markModified()
            }
        }

        TechnicalPickerWithKeypadRow {
            id: settlingPicker

            objectName: "coffeeToGoSettlingTime"
            width: parent.width
            visible: form.product !== null && !form.isLid
            label: qsTr("Settling Time [cs]") + tr.bind
            description: qsTr("Settling Time in the second step") + tr.bind
            min: 0
            max: 100
            keypadTitle: qsTr("Settling Time [cs]") + tr.bind
            initialValue: form.product ? form.product.settlingTime : 25
            onValueChangedByUser: {
                if (!form.product)
                    return
                form.product.settlingTime = value
                form.markModified()
            }
        }

        ProductPlaylistRow {
            width: rows.width
            product: form.product
            productType: form.coffeeToGoType
        }

        ProductDisplayedRow {
            width: rows.width
            product: form.product
            description: qsTr("CoffeeToGo product displayed or not to customers") + tr.bind
        }

        Row {
            objectName: "coffeeToGoImages"
            spacing: 20
            visible: form.product !== null

            ProductImageTile {
                objectName: "coffeeToGoImageTile"
                handler: form.product ? form.product.mainImageHandler : null
                title: qsTr("Image") + tr.bind
                defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
                suggestedSize: "730 x 398"
                onChooseImage: imageDialog.openFor(handler, title)
            }

            ProductImageTile {
                objectName: "coffeeToGoNutritionalImageTile"
                visible: !form.isLid
                handler: nutritionalImage
                title: qsTr("Nutritional Image") + tr.bind
                defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
                suggestedSize: "365 x 305"
                clearOnFailure: true
                onChooseImage: nutritionalImageDialog.openFor(handler, title)
            }
        }

        TechnicalButton {
            objectName: "coffeeToGoAttributes"
            width: Math.min(parent.width, Math.max(500, implicitWidth))
            visible: form.product !== null && !form.isLid
            text: qsTr("Edit CoffeeToGo product Attributes ") + tr.bind
            onClicked: {
                attributeDialog.product = form.product
                attributeDialog.show()
            }
        }

        TechnicalButton {
            objectName: "coffeeToGoTest"
            width: Math.min(parent.width, Math.max(500, implicitWidth))
            visible: form.product !== null
            enabled: form.currentMachine !== null && !form.currentMachine.isErogating && form.coffeeToGoManager !== null
                     && form.coffeeToGoManager.isCoffeeToGoMachineActive
            text: qsTr("Test CoffeeToGo product") + tr.bind
            onClicked: form.testCoffeeToGo()
        }
    }
}
