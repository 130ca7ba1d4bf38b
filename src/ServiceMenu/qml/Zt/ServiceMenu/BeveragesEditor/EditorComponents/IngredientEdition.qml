import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The form of one ingredient (the editor's selected canister product): its unique and displayed names, type,
// image and nutritional values, edited in the product and saved, saved under a new name or discarded through
// the editor.
Item {
    id: root

    property QtObject product: null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    // DatabaseObject's statuses.
    readonly property bool isNew: product !== null && (product.status === CanisterProduct.New || product.dbId < 0)
    // The unique name the product had when it was selected or last saved.
    property string storedName: ""
    readonly property string languageName: typeof guiManager !== "undefined" && guiManager
                                           && guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
    readonly property string nameString: {
        var name = product ? (typeof tr !== "undefined" && tr.translatedModeSelected ? product.translatedName
                                                                                     : product.name) : ""
        return name !== "" ? name : qsTr("Ingredient") + tr.bind
    }
    readonly property real itemHeight: column.height
    readonly property alias nutritionDialog: nutritionDialog
    readonly property alias imageDialog: imageDialog
    readonly property alias saveAsField: saveAsField

    // The product was deleted by the discard of a new one.
    signal newProductDiscarded()

    function toast(message) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(message)
    }

    function load() {
        storedName = product ? product.name : ""
        displayName.textFieldText = product ? product.translatedName : ""
        uniqueName.textFieldText = product ? product.name : ""
        typeRow.reset()
    }

    function markModified() {
        if (product)
            product.status = CanisterProduct.Modified
    }

    function saveIngredient() {
        if (!product || !editor)
            return false
        if ((isNew || product.name !== storedName) && editor.checkCanisterProductDuplicateName(product.name)) {
            toast(qsTr("An ingredient with same name already exists.") + tr.bind)
            return false
        }
        editor.setCurrentCanisterProductTranslatedName(displayName.textFieldText)
        if (!editor.saveCurrentCanisterProduct()) {
            toast(qsTr("Failed to save ingredient") + tr.bind)
            return false
        }
        storedName = product.name
        toast(qsTr("Ingredient saved") + tr.bind)
        return true
    }

    // Whether another ingredient holds the name.
    function nameUsed(name) {
        var list = editor ? editor.canisterProducts : null
        if (!list)
            return false
        for (var row = 0; row < list.count(); ++row) {
            var other = list.get(row)
            if (other && other.name === name)
                return true
        }
        return false
    }

    function saveAsIngredient() {
        if (!product || typeof globalKeyboard === "undefined" || !globalKeyboard)
            return
        saveAsField.text = ""
        globalKeyboard.title = qsTr("Choose new name") + tr.bind
        globalKeyboard.text = ""
        globalKeyboard.target = saveAsField
        globalKeyboard.show()
    }

    function saveAsNamed(name) {
        if (!editor || name === "")
            return false
        if (nameUsed(name)) {
            toast(qsTr("A ingredient with same name already exists.") + tr.bind)
            return false
        }
        if (!editor.saveAsCurrentCanisterProduct(name)) {
            toast(qsTr("Failed to save ingredient") + " '" + name + "'" + tr.bind)
            return false
        }
        toast(qsTr("Ingredient saved") + tr.bind)
        return true
    }

    function discardIngredient() {
        if (!product || !editor)
            return
        if (isNew) {
            // Its removal stores the canisters again: when the file refuses it, the ingredient stays as it is.
            if (!editor.deleteSelectedCanisterProduct()) {
                if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                    serviceMenuModule.displayDiscardToast(false)
                return false
            }
            newProductDiscarded()
            return true
        }
        editor.discardCurrentCanisterProduct()
        load()
    }

    function closeDialogs() {
        nutritionDialog.close()
        imageDialog.close()
        if (typeof globalKeyboard !== "undefined" && globalKeyboard && globalKeyboard.visible)
            globalKeyboard.close()
        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog
                && globalStringListDialog.visible)
            globalStringListDialog.close()
    }

    function scrollToTop() {
        for (var item = parent; item; item = item.parent) {
            if (item.contentY !== undefined && item.contentHeight !== undefined) {
                item.contentY = 0
                return
            }
        }
    }

    width: parent ? parent.width : 0
    height: column.height
    onProductChanged: load()
    onVisibleChanged: {
        if (visible)
            scrollToTop()
        else
            closeDialogs()
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        TechnicalTextFieldRow {
            id: uniqueName

            objectName: "ingredientUniqueName"
            width: parent.width
            label: qsTr("Unique name") + tr.bind
            description: qsTr("Unique name identifying ingredient") + tr.bind
            onTextChangedByUserInRow: {
                if (root.product)
                    root.product.name = textFieldText
            }
        }

        TechnicalTextFieldRow {
            id: displayName

            objectName: "ingredientDisplayName"
            width: parent.width
            label: qsTr("Display name") + " (" + root.languageName + ")" + tr.bind
            description: qsTr("Name of ingredient, as displayed in main screen") + tr.bind
            onTextChangedByUserInRow: {
                if (root.product && textFieldText !== root.product.translatedName)
                    root.markModified()
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: typeRow

            objectName: "ingredientType"
            width: parent.width
            label: qsTr("Type : ") + tr.bind
            description: qsTr("Ingredient Type, linked to the Canister Logical Id") + tr.bind
            dialogTitle: qsTr("Choose Ingredient type") + tr.bind
            model: root.product ? root.product.logicalIdsToType : []
            initialValue: root.product ? root.product.readableType : ""
            Component.onCompleted: {
                if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                    dialog = globalStringListDialog
            }
            onSelectionChangedByUser: {
                if (root.product)
                    root.product.type = index
            }
        }

        Item {
            id: imageRow

            width: parent.width
            height: Math.max(imageColumn.height, preview.height) + 10

            Column {
                id: imageColumn

                anchors.left: parent.left
                width: parent.width / 2
                spacing: 5

                Text {
                    text: qsTr("Image") + tr.bind
                    font.pixelSize: 24
                }

                Text {
                    objectName: "ingredientImageSize"
                    text: qsTr("current size") + " ( " + probe.sourceSize.width + " x " + probe.sourceSize.height
                          + " )" + tr.bind
                    font.pixelSize: 18
                    color: "#606060"
                }

                Text {
                    text: qsTr("suggested size") + " ( 90 x 22 )" + tr.bind
                    font.pixelSize: 18
                    color: "#606060"
                }
            }

            // The product's own image; the kind's default one shows when it has none or it does not load.
            Image {
                id: probe

                visible: false
                source: root.product ? root.product.image : ""
            }

            Image {
                id: preview

                objectName: "ingredientImage"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 200
                height: 100
                fillMode: Image.PreserveAspectFit
                source: probe.source != "" && probe.status !== Image.Error
                        ? probe.source : "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"

                MouseArea {
                    objectName: "ingredientImageArea"
                    anchors.fill: parent
                    onClicked: imageDialog.show()
                }
            }
        }

        TechnicalButton {
            objectName: "removeIngredientImage"
            width: parent.width
            enabled: root.product !== null && root.product.image != ""
            text: qsTr("Remove Ingredient Image ") + tr.bind
            onClicked: {
                root.product.image = ""
                root.markModified()
            }
        }

        TechnicalButton {
            objectName: "ingredientNutritionButton"
            width: parent.width
            text: qsTr("Edit Ingredient Nutritional Information ") + tr.bind
            onClicked: {
                nutritionDialog.ingredient = root.product
                nutritionDialog.show()
            }
        }
    }

    // The keyboard's target for Save As: each new text is a name to save under.
    Item {
        id: saveAsField

        property string text: ""

        function keyboardEnter() {
            root.saveAsNamed(text)
        }

        function keyboardCancel() {
        }

        visible: false
    }

    ZTFileDialog {
        id: imageDialog

        objectName: "ingredientImageDialog"
        title: qsTr("Choose an image for ingredient") + " " + (root.product ? root.product.name : "") + tr.bind
        nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                     ? fileSystemUtility.supportedImageFiles : []
        rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
        onAccepted: {
            if (!root.product)
                return
            root.product.image = fileUrl
            root.markModified()
        }
    }

    IngredientNutritionInformationDialog {
        id: nutritionDialog

        objectName: "ingredientNutritionDialog"
        title: qsTr("Nutritional Ingredient's properties") + tr.bind
        onConfirmed: root.markModified()
    }
}
