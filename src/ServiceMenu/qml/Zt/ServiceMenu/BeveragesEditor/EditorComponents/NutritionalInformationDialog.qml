import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// A canister's ingredient and allergen texts, edited on copies that the caller stores on confirmation, and its
// nutritional values per 100 g, written into the canister as they change (the caller reloads them on cancel).
ZTDialogBase {
    id: root

    property QtObject canister: null
    property string canisterIngredient: ""
    property string canisterAllergenic: ""
    property string buttonCancelLabel: qsTr("Cancel") + tr.bind
    property string buttonOkLabel: qsTr("Ok") + tr.bind
    readonly property int maximumTextLength: 250

    signal confirmed()
    signal rejected()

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
    onOpened: {
        canisterIngredient = canister ? canister.ingredient : ""
        canisterAllergenic = canister ? canister.allergenic : ""
        ingredientField.text = canisterIngredient
        allergenField.text = canisterAllergenic
    }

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

            Text {
                width: parent.width
                text: qsTr("Ingredients") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            NutritionTextField {
                id: ingredientField

                objectName: "canisterIngredientText"
                width: parent.width
                maximumLength: root.maximumTextLength
                keyboardTitle: qsTr("Ingredients") + tr.bind
                onTextChanged: root.canisterIngredient = text
            }

            Text {
                width: parent.width
                text: qsTr("Allergens") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            NutritionTextField {
                id: allergenField

                objectName: "canisterAllergenText"
                width: parent.width
                maximumLength: root.maximumTextLength
                keyboardTitle: qsTr("Allergens") + tr.bind
                onTextChanged: root.canisterAllergenic = text
            }

            Text {
                width: parent.width
                text: qsTr("Change nutritional information") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            Repeater {
                model: root.canister ? root.canister.nutritionalInformations : []

                TechnicalPickerWithKeypadRow {
                    objectName: "canisterNutrition" + index
                    width: column.width
                    label: modelData.translatedName + " (" + modelData.unit + " x 100 gr.)"
                    min: 0
                    max: 5000
                    decimalPoint: 2
                    stepValue: 0.01
                    initialValue: Number(modelData.value)
                    onValueChangedByUser: modelData.value = value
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
}
