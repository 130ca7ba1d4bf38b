import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// A snack's nutritional values, with its attributes and its ingredient and allergen texts in their own
// dialogs; every change is written into the snack, which its form saves.
ZTDialogBase {
    id: root

    property QtObject snack: null
    // The snack's status once a sub-dialog confirmed (DatabaseObject::Modified).
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property alias attributesDialog: attributes
    readonly property alias ingredientsDialog: ingredients

    // The snack's list, read from the group while it holds none.
    function loadEntries() {
        if (snack && editor && snack.nutritionalInformations.length === 0)
            editor.loadSnackNutritionalInformation(snack)
    }

    function closeDialogs() {
        attributes.close()
        ingredients.close()
    }

    canBeClosed: true
    width: parent ? Math.min(parent.width * 0.9, 900) : 800
    height: parent ? Math.min(parent.height * 0.8, 1200) : 900
    onOpened: loadEntries()
    onSnackChanged: {
        if (visible)
            loadEntries()
    }
    onClosed: closeDialogs()

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true

        Column {
            id: column

            width: parent.width
            spacing: 10

            TechnicalButton {
                objectName: "snackAttributesButton"
                width: parent.width
                text: qsTr("Edit Snack Attributes ") + tr.bind
                onClicked: {
                    attributes.product = root.snack
                    attributes.show()
                }
            }

            TechnicalButton {
                objectName: "snackIngredientsButton"
                width: parent.width
                text: qsTr("Edit Snack Ingredients and Allergenics ") + tr.bind
                onClicked: {
                    ingredients.objectToSet = root.snack
                    ingredients.show()
                }
            }

            Text {
                width: parent.width
                text: qsTr("Change nutritional information") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            Repeater {
                model: root.snack ? root.snack.nutritionalInformations : []

                TechnicalPickerWithKeypadRow {
                    objectName: "snackNutrition" + index
                    width: column.width
                    label: modelData.translatedName + " (" + modelData.unit + " x 100 gr.)"
                    min: 0
                    max: 5000
                    decimalPoint: 1
                    stepValue: 0.1
                    initialValue: Number(modelData.value)
                    onValueChangedByUser: modelData.value = value
                }
            }
        }
    }

    ProductAttributeDialog {
        id: attributes

        objectName: "snackAttributesDialog"
        title: qsTr("Snack's attributes") + tr.bind
        description: qsTr("Set Attributes for the selected Snack") + tr.bind
        onConfirmed: {
            if (root.snack)
                root.snack.status = Product.Modified
        }
    }

    ZTIngredientsAndAllergenicsDialog {
        id: ingredients

        objectName: "snackIngredientsDialog"
        title: qsTr("Snack's ingredients and allergenics") + tr.bind
        onConfirmed: {
            if (root.snack)
                root.snack.status = Product.Modified
        }
    }
}
