import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The form of the editor's selected snack: names, planogram id and slave machine, label, playlist, images and
// attributes; it saves through the editor and dispenses the snack for a test on its slave machine.
Item {
    id: form

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject snack: editor ? editor.selectedSnack : null
    readonly property QtObject currentMachine: typeof machine !== "undefined" ? machine : null
    readonly property QtObject slaveManager: currentMachine ? currentMachine.slaveMachinesManager : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property int snackType: Product.SnackType
    readonly property int itemHeight: rows.height
    readonly property string snackNameString: nameText()
    // The stored code and id, for the duplicate checks of a changed product.
    property string storedCode: ""
    property int storedPlanogramId: -1
    // The planogram id of the running test, while its slave machine is asked for the selection.
    property int testedPlanogramId: -1
    property bool awaitingSelectionStatus: false

    function nameText() {
        if (!snack)
            return qsTr("Snack product") + tr.bind
        var text = tr.translatedModeSelected ? snack.translatedName : snack.name
        return text !== "" ? text : qsTr("Snack product") + tr.bind
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    function markModified() {
        if (snack && snack.status === Product.NotModified)
            snack.status = Product.Modified
    }

    function remember() {
        storedCode = snack ? snack.code : ""
        storedPlanogramId = snack ? snack.planogramId : -1
    }

    // The slave machine the snack is dispensed by, null when there is none.
    function slaveMachine() {
        if (!slaveManager || !snack)
            return null
        if (snack.slaveMachineNumber === 0)
            return slaveManager.firstInstance
        if (snack.slaveMachineNumber === 1)
            return slaveManager.secondInstance
        return null
    }

    function isSlaveMachineActive() {
        if (!slaveManager || !snack)
            return false
        if (snack.slaveMachineNumber === 0)
            return slaveManager.isFirstSlaveMachineActive
        if (snack.slaveMachineNumber === 1)
            return slaveManager.isSecondSlaveMachineActive
        return false
    }

    // The code and id checks of a save: the text of the refusal, or "".
    function codeAndIdRefusal() {
        var fresh = snack.status === Product.New
        if (snack.code !== "" && (fresh || snack.code !== storedCode) && editor.checkSnackDuplicateCode(snack.code))
            return qsTr("A snack product with same Code already exists.") + tr.bind
        if (snack.planogramId !== -1 && (fresh || snack.planogramId !== storedPlanogramId)
                && editor.checkSnackDuplicateId(snack.planogramId))
            return qsTr("A snack product with same Id already exists.") + tr.bind
        return ""
    }

    function saveSnack() {
        if (!editor || !snack)
            return false
        var refusal = codeAndIdRefusal()
        if (refusal !== "") {
            toast(refusal)
            return false
        }
        return actions.save()
    }

    function saveAsSnack() {
        actions.saveAs()
    }

    function discardSnack() {
        var done = actions.discard()
        resetRows()
        return done
    }

    function resetRows() {
        unassignedRow.reset()
        idPicker.reset()
        slaveRow.reset()
        labelRow.reset()
        remember()
    }

    // The test button: the refusals, then the question.
    function testSnack() {
        if (!slaveManager) {
            toast(qsTr("Warning: Invalid Slave machine ! Test snack product aborted.") + tr.bind)
            return
        }
        if (!snack) {
            toast(qsTr("No snack product found") + tr.bind)
            return
        }
        if (!slaveMachine()) {
            toast(qsTr("Warning: Invalid Slave machine ! Test snack product aborted.") + tr.bind)
            return
        }
        if (snack.planogramId === -1) {
            toast(qsTr("Id not assigned yet") + tr.bind)
            return
        }
        actions.askTest(qsTr("Test Snack product") + tr.bind, testQuestion)
    }

    function startSnackTest() {
        var slave = slaveMachine()
        if (!snack || !slave)
            return
        var id = snack.planogramId
        if (!snack.isAvailable) {
            toast(qsTr("Snack product ") + tr.bind + id + qsTr("not available") + tr.bind)
            return
        }
        if (!slave.isSelectionAvailable(id, false)) {
            toast(qsTr("No connection with Slave machine") + tr.bind)
            return
        }
        testedPlanogramId = id
        awaitingSelectionStatus = true
        toast(qsTr("Snack product test started") + tr.bind)
        selectionTimeout.restart()
    }

    function onSelectionStatus() {
        selectionTimeout.stop()
        awaitingSelectionStatus = false
        var slave = slaveMachine()
        if (slave && snack && slave.selectionStatus === AbstractSlaveMachine.Dispensing)
            editor.erogateTestSnackProduct(snack)
        else
            snackTestFailed()
    }

    function snackTestFailed() {
        awaitingSelectionStatus = false
        guiManager.displayToast(qsTr("Test of snack product ") + tr.bind + testedPlanogramId + qsTr(" failed")
                                + tr.bind, 5)
    }

    width: parent ? parent.width : 0
    height: rows.height
    enabled: typeof globalStringListDialog === "undefined" || !globalStringListDialog.visible

    onSnackChanged: {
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
        if (attributeDialog)
            attributeDialog.close()
        if (nutritionDialog)
            nutritionDialog.close()
    }

    QtObject {
        id: testQuestion

        function confirmed() { form.startSnackTest() }
    }

    Timer {
        id: selectionTimeout

        interval: 3000
        onTriggered: form.snackTestFailed()
    }

    Connections {
        target: form.slaveManager
        enabled: form.awaitingSelectionStatus

        function onSelectionStatusReceived() { form.onSelectionStatus() }
    }

    // The snack's nutritional picture.
    ProductPictureProperty {
        id: nutritionalImage

        target: form.snack
        propertyName: "nutritionalImage"
        imageTitle: "Nutritional Image"
        onEdited: form.markModified()
    }

    ProductEditionActions {
        id: actions

        product: form.snack
        productType: form.snackType
        nameRows: names
        nameText: form.snackNameString
        savedToast: qsTr("Snack product saved") + tr.bind
        failedToast: qsTr("Failed to save snack product") + tr.bind
        sameNameToast: qsTr("A snack product with same name already exists.") + tr.bind
        saveAsCheck: function(name) {
            if (form.editor && form.editor.checkProductNameAlreadyExists(name, form.snackType))
                return sameNameToast
            return form.codeAndIdRefusal()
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
        kindTitle: qsTr("Choose an image for snack product") + tr.bind
        nameText: form.snackNameString
        onImageChosen: form.markModified()
    }

    ProductImageFileDialog {
        id: nutritionalImageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        z: 1000
        kindTitle: qsTr("Choose a nutritional image for snack product") + tr.bind
        nameText: form.snackNameString
    }

    ProductAttributeDialog {
        id: attributeDialog

        title: qsTr("Snack product's attributes") + tr.bind
        description: qsTr("Set Attributes for the selected Snack product") + tr.bind
        onConfirmed: form.markModified()
    }

    // Held for the nutritional values; the form offers no button for it.
    SnackNutritionalInformationDialog {
        id: nutritionDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : form
        snack: form.snack
    }

    Column {
        id: rows

        width: parent.width
        spacing: 5

        ProductNameRows {
            id: names

            width: rows.width
            product: form.snack
            productType: form.snackType
            useJustName: true
            uniqueNameDescription: qsTr("Unique name identifying snack product") + tr.bind
            displayNameDescription: qsTr("Name of snack product, as displayed in main screen") + tr.bind
        }

        TechnicalCheckBoxRow {
            id: unassignedRow

            objectName: "snackKeepIdUnassigned"
            width: parent.width
            visible: form.snack !== null
            label: qsTr("Keep Id Unassigned") + tr.bind
            description: qsTr("Let the Id of the product to the unassigned") + tr.bind
            initialValue: form.snack !== null && form.snack.planogramId === -1
            onCheckedChangedByUser: {
                if (!form.snack)
                    return
                form.snack.planogramId = checked ? -1 : idPicker.value
                form.markModified()
                reset()
            }
        }

        TechnicalPickerWithKeypadRow {
            id: idPicker

            objectName: "snackId"
            width: parent.width
            visible: form.snack !== null && form.snack.planogramId !== -1
            label: qsTr("Id") + tr.bind + (form.snack && form.snack.planogramId === -1 ? qsTr(" (not set yet)")
                                                                                         + tr.bind : "")
            description: qsTr("Id numbers") + tr.bind
            min: form.slaveManager ? form.slaveManager.minValuePlanogramId : 0
            max: form.slaveManager ? form.slaveManager.maxValuePlanogramId : 999
            keypadTitle: qsTr("Id") + tr.bind
            initialValue: form.snack && form.snack.planogramId !== -1 ? form.snack.planogramId : min
            onValueChangedByUser: {
                if (!form.snack)
                    return
                form.snack.planogramId = value
                form.markModified()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: slaveRow

            objectName: "snackSlaveMachine"
            width: parent.width
            visible: form.snack !== null && form.settings !== null && form.settings.hasSecondSlaveMachineSupport
            label: qsTr("Slave machine") + tr.bind
            description: qsTr("Set the Slave machine used to erogate Snack Product") + tr.bind
            dialogTitle: qsTr("Select the Slave machine used") + tr.bind
            dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
            model: form.snack ? form.snack.slaveMachinesModel : []
            initialValue: form.snack && form.snack.slaveMachineNumber >= 0 ? textAt(form.snack.slaveMachineNumber) : ""
            onSelectionChangedByUser: {
                if (!form.snack)
                    return
                form.snack.slaveMachineNumber = index
                form.markModified()
            }

            function textAt(index) { return comboBox.textAt(index) }
        }

        TechnicalTextFieldRow {
            id: labelRow

            objectName: "snackLabel"
            width: parent.width
            visible: form.snack !== null
            label: qsTr("Label (ETL)") + tr.bind
            description: qsTr("Max length: 12 ASCII chars") + tr.bind
            keyboardTitle: qsTr("Label (ETL)") + tr.bind
            maximumLength: 12
            initialValue: form.snack ? form.snack.label : ""
            onTextChangedByUserInRow: {
                // Printable ASCII only: the label goes to the slave machine.
                var text = textFieldText.replace(/[^\x20-\x7E]/g, "")
                if (text !== textFieldText)
                    textFieldText = text
                if (!form.snack || form.snack.label === text)
                    return
                form.snack.label = text
                form.markModified()
            }
        }

        ProductPA6Row {
            width: rows.width
            product: form.snack
        }

        ProductPlaylistRow {
            id: playlistRow

            width: rows.width
            product: form.snack
            productType: form.snackType
        }

        ProductDisplayedRow {
            width: rows.width
            product: form.snack
            description: qsTr("Snack product displayed or not to customers") + tr.bind
        }

        Row {
            objectName: "snackImages"
            spacing: 20
            visible: form.snack !== null

            ProductImageTile {
                objectName: "snackImageTile"
                handler: form.snack ? form.snack.mainImageHandler : null
                title: qsTr("Image") + tr.bind
                defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
                suggestedSize: "730 x 398"
                onChooseImage: imageDialog.openFor(handler, title)
            }

            ProductImageTile {
                objectName: "snackNutritionalImageTile"
                handler: nutritionalImage
                title: qsTr("Nutritional Image") + tr.bind
                defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
                suggestedSize: "365 x 305"
                clearOnFailure: true
                onChooseImage: nutritionalImageDialog.openFor(handler, title)
            }
        }

        TechnicalButton {
            objectName: "snackAttributes"
            width: Math.min(parent.width, Math.max(500, implicitWidth))
            visible: form.snack !== null && !(typeof guiPackageManager !== "undefined" && guiPackageManager
                                              && guiPackageManager.specificCustomer1GuiPackage)
            text: qsTr("Edit Snack product Attributes ") + tr.bind
            onClicked: {
                attributeDialog.product = form.snack
                attributeDialog.show()
            }
        }

        TechnicalButton {
            id: testButton

            objectName: "snackTest"
            width: Math.min(parent.width, Math.max(500, implicitWidth))
            visible: form.snack !== null
            enabled: form.currentMachine !== null && !form.currentMachine.isErogating && form.isSlaveMachineActive()
            text: qsTr("Test Snack product") + tr.bind
            onClicked: form.testSnack()
        }
    }
}
