import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The form of the editor's selected special product: names, type, cup to drop, displayed, images and the test
// dispensing of the product.
Item {
    id: form

    // The product's DatabaseObject status values.
    readonly property int notModified: 0
    readonly property int modifiedStatus: 1
    readonly property int newStatus: 2
    readonly property var editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var specialProduct: editor ? editor.selectedSpecialProduct : null
    readonly property var physical: editor ? editor.physicalMachine : null
    readonly property bool hasCupSensor: typeof cupSensor !== "undefined" && cupSensor !== null
    readonly property int itemHeight: column.implicitHeight
    readonly property string specialProductNameString: {
        var name = ""
        if (specialProduct)
            name = tr.translatedModeSelected ? specialProduct.translatedName : specialProduct.name
        return name !== "" ? name : qsTr("Special Product") + tr.bind
    }
    readonly property bool displayNameModified: names.displayNameModified
    // Whether the form waits for a just-cup product's dispensing to end, then for the cup drop to settle.
    property bool justCupTestRunning: false

    function toast(text) {
        guiManager.displayToast(text)
    }

    function cupUnitEntries() {
        var entries = []
        if (!physical)
            return entries
        var units = []
        var prefix = ""
        if (physical.hasDualCup) {
            units = editor.cupUnits
            prefix = qsTr("Turret") + tr.bind
        } else if (physical.hasMulticup && machine.multicupManager) {
            units = machine.multicupManager.columns
            prefix = qsTr("Col") + tr.bind
        }
        for (var i = 0; i < units.length; ++i) {
            var unit = units[i]
            if (unit && unit.cup)
                entries.push({ "text": "%1 %2 - %3".arg(prefix).arg(unit.id).arg(unit.cup.name), "value": unit.id })
        }
        return entries
    }

    function saveSpecialProduct() {
        if (!specialProduct || !editor)
            return false
        if ((specialProduct.status === form.newStatus || names.nameChanged)
                && editor.checkProductDuplicateName(specialProduct.name, SpecialProduct.SpecialType)) {
            toast(qsTr("A Special Product with same name already exists.") + tr.bind)
            return false
        }
        return actions.save()
    }

    function discardSpecialProduct() {
        var done = actions.discard()
        cupChoice.reset()
        return done
    }

    function saveAsSpecialProduct() {
        actions.saveAs()
    }

    function testSpecialProduct() {
        if (machine.doorOpened) {
            toast(qsTr("Please close the door before") + tr.bind)
            return
        }
        if (!specialProduct) {
            toast(qsTr("No vaild Special Product found") + tr.bind)
            return
        }
        if (hasCupSensor && cupSensor.isCupPresent) {
            toast(qsTr("Please remove the cup first") + tr.bind)
            return
        }
        if (hasCupSensor && !cupSensor.isCupCarrierPositionHome) {
            toast(qsTr("Please wait for the cup carrier home position") + tr.bind)
            return
        }
        actions.askTest(qsTr("Test Special Product") + tr.bind, testConfirmation)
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

    QtObject {
        id: testConfirmation

        function confirmed() {
            var product = form.specialProduct
            if (!product || !form.editor)
                return
            if (form.editor.erogateTestSpecialProduct(product)) {
                form.justCupTestRunning = product.specialProductType === SpecialProduct.DispenseJustCup
            } else if (typeof failedDialog !== "undefined" && failedDialog) {
                failedDialog.delayedShow()
            }
        }
    }

    // The cup of a just-cup product needs time to settle after its dispensing ended.
    Timer {
        id: cupSettling

        objectName: "specialProductCupSettling"
        interval: 10500
    }

    Connections {
        target: machine
        function onIsErogatingChanged() {
            if (!machine.isErogating && form.justCupTestRunning) {
                form.justCupTestRunning = false
                cupSettling.restart()
            }
        }
    }

    ProductImageFileDialog {
        id: imageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        z: 1000
        kindTitle: qsTr("Choose an image for special product") + tr.bind
        nameText: form.specialProductNameString
        onImageChosen: {
            if (form.specialProduct)
                form.specialProduct.status = form.modifiedStatus
        }
    }

    ProductEditionActions {
        id: actions

        product: form.specialProduct
        productType: SpecialProduct.SpecialType
        nameRows: names
        nameText: form.specialProductNameString
        savedToast: qsTr("Special Product saved") + tr.bind
        failedToast: qsTr("Failed to save Special Product") + tr.bind
        sameNameToast: qsTr("A Special Product with same name already exists.") + tr.bind
    }

    Column {
        id: column

        width: form.width
        spacing: 5

        ProductNameRows {
            id: names

            objectName: "specialProductNames"
            width: column.width
            product: form.specialProduct
            productType: SpecialProduct.SpecialType
            uniqueNameDescription: qsTr("Unique name identifying special product") + tr.bind
            displayNameDescription: qsTr("Name of special product, as displayed in main screen") + tr.bind
        }

        ProductPA6Row {
            objectName: "specialProductPA6"
            width: column.width
            product: form.specialProduct
        }

        TechnicalLabelTextRow {
            objectName: "specialProductTypeRow"
            width: column.width
            visible: !!form.editor && form.editor.specialProductTypes.length <= 1
            label: qsTr("Special Product Type") + tr.bind
            description: qsTr("Set type of Special Product i.e. dispense only cup") + tr.bind
            text: form.specialProduct ? form.specialProduct.readableSpecialProductType : ""
        }

        TechnicalComboBoxWithDialogRow {
            id: typeChoice

            objectName: "specialProductTypeChoice"
            width: column.width
            visible: !!form.editor && form.editor.specialProductTypes.length > 1
            label: qsTr("Special Product Type") + tr.bind
            description: qsTr("Set type of Special Product i.e. dispense only cup") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Special Product Type") + tr.bind
            model: form.editor ? form.editor.specialProductTypes : []
            initialValue: form.specialProduct ? form.specialProduct.readableSpecialProductType : ""
            onSelectionChangedByUser: {
                if (form.specialProduct) {
                    form.specialProduct.specialProductType = index
                    form.specialProduct.status = form.modifiedStatus
                }
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: cupChoice

            readonly property var entries: form.specialProduct ? form.cupUnitEntries() : []

            objectName: "specialProductCupToDrop"
            width: column.width
            visible: !!form.physical && (form.physical.hasDualCup || form.physical.hasMulticup)
            label: qsTr("Cup to Drop") + tr.bind
            description: qsTr("Set cut to drop") + tr.bind
            dialog: globalStringListDialog
            dialogTitle: qsTr("Select cup to drop for current recipe/product") + tr.bind
            model: entries
            useModelDataText: true
            initialValue: form.specialProduct ? findTextBasedOnValue(form.specialProduct.cupUnit) : ""
            onSelectionChangedByUser: {
                if (form.specialProduct && index >= 0 && index < entries.length) {
                    form.specialProduct.cupUnit = entries[index].value
                    form.specialProduct.status = form.modifiedStatus
                }
            }
        }

        ProductDisplayedRow {
            objectName: "specialProductDisplayed"
            width: column.width
            product: form.specialProduct
            description: qsTr("Special product displayed or not to customers") + tr.bind
        }

        Row {
            spacing: 20

            Repeater {
                model: form.specialProduct ? [form.specialProduct.mainImageHandler,
                                              form.specialProduct.dispensingImageHandler] : []

                ProductImageTile {
                    objectName: index === 0 ? "specialProductImage" : "specialProductDispensingImage"
                    handler: modelData
                    defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_specialProduct.png"
                    suggestedSize: "350 x 350"
                    onChooseImage: imageDialog.openFor(handler, title)
                }
            }
        }

        TechnicalButtonRow {
            objectName: "specialProductTest"
            width: column.width
            label: qsTr("Test Special Product") + tr.bind
            buttonText: qsTr("Test") + tr.bind
            enabled: !machine.isErogating && machine.isBoilerFilled && !cupSettling.running
                     && !form.justCupTestRunning
            onClicked: form.testSpecialProduct()
        }
    }
}
