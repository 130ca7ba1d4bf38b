import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// An ingredient's nutritional values per 100 g, with its ingredient and allergen texts in their own dialog;
// the values are written into the ingredient as they change, and its form saves them.
ZTDialogBase {
    id: root

    property QtObject ingredient: null
    property string buttonCancelLabel: qsTr("Cancel") + tr.bind
    property string buttonOkLabel: qsTr("Ok") + tr.bind
    // The ingredient's status once the sub-dialog confirmed (DatabaseObject::Modified).
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property alias componentsDialog: components

    signal confirmed()
    signal rejected()

    // The ingredient's list, read from the group while it holds none.
    function loadEntries() {
        if (ingredient && editor && ingredient.nutritionalInformations.length === 0)
            editor.loadCanisterProductNutritionalInformation(ingredient)
    }

    function confirm() {
        confirmed()
        close()
    }

    function reject() {
        rejected()
        close()
    }

    width: parent ? Math.min(parent.width * 0.9, 900) : 800
    height: parent ? Math.min(parent.height * 0.8, 1200) : 900
    onOpened: loadEntries()
    onIngredientChanged: {
        if (visible)
            loadEntries()
    }
    onClosed: components.close()

    Flickable {
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
        contentHeight: column.height
        clip: true

        Column {
            id: column

            width: parent.width
            spacing: 10

            TechnicalButton {
                objectName: "ingredientComponentsButton"
                width: parent.width
                text: qsTr("Edit Ingredient Components and Allergenics ") + tr.bind
                onClicked: {
                    components.objectToSet = root.ingredient
                    components.show()
                }
            }

            Text {
                width: parent.width
                text: qsTr("Change nutritional information") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            Repeater {
                model: root.ingredient ? root.ingredient.nutritionalInformations : []

                TechnicalPickerWithKeypadRow {
                    objectName: "ingredientNutrition" + index
                    width: column.width
                    label: modelData.name + " ( " + qsTr(modelData.unit) + " x 100 gr.)" + tr.bind
                    min: 0
                    max: 5000
                    decimalPoint: 0
                    initialValue: Number(modelData.value)
                    onValueChangedByUser: modelData.value = Math.round(value)
                }
            }
        }
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20

        TechnicalButton {
            objectName: "cancelButton"
            width: 250
            text: root.buttonCancelLabel
            onClicked: root.reject()
        }

        TechnicalButton {
            objectName: "confirmButton"
            width: 250
            text: root.buttonOkLabel
            onClicked: root.confirm()
        }
    }

    ZTIngredientsAndAllergenicsDialog {
        id: components

        objectName: "ingredientComponentsDialog"
        title: qsTr("Ingredient's components and allergenics") + tr.bind
        onConfirmed: {
            if (root.ingredient)
                root.ingredient.status = CanisterProduct.Modified
        }
    }
}
