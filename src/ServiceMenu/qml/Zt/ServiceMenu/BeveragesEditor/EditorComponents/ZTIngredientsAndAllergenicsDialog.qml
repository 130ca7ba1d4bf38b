import QtQuick 2.15
import com.zt.dialogs 1.0
import "../../Components"

// The ingredient and allergen texts of an ingredient or a snack: edited on copies taken on opening, written
// back into the object on confirmation.
ZTDialogBase {
    id: root

    property QtObject objectToSet: null
    property string ingredientListString: ""
    property string allergenicListString: ""
    property string buttonCancelLabel: qsTr("Cancel") + tr.bind
    property string buttonOkLabel: qsTr("Ok") + tr.bind

    signal confirmed()
    signal rejected()

    function confirm() {
        if (objectToSet) {
            objectToSet.ingredientsListString = ingredientListString
            objectToSet.allergenicsListString = allergenicListString
        }
        confirmed()
        close()
    }

    function reject() {
        rejected()
        close()
    }

    width: parent ? Math.min(parent.width * 0.9, 900) : 800
    height: 520
    onOpened: {
        ingredientListString = objectToSet ? objectToSet.ingredientsListString : ""
        allergenicListString = objectToSet ? objectToSet.allergenicsListString : ""
        ingredientsField.text = ingredientListString
        allergenicsField.text = allergenicListString
    }

    Column {
        anchors.top: parent.top
        width: parent.width
        spacing: 12

        Text {
            width: parent.width
            text: qsTr("Change ingredients") + tr.bind
            font.pixelSize: 24
            font.bold: true
        }

        NutritionTextField {
            id: ingredientsField

            objectName: "ingredientsText"
            width: parent.width
            keyboardTitle: qsTr("Change ingredients") + tr.bind
            onTextChanged: root.ingredientListString = text
        }

        Text {
            width: parent.width
            text: qsTr("Change allergenics") + tr.bind
            font.pixelSize: 24
            font.bold: true
        }

        NutritionTextField {
            id: allergenicsField

            objectName: "allergenicsText"
            width: parent.width
            keyboardTitle: qsTr("Change allergenics") + tr.bind
            onTextChanged: root.allergenicListString = text
        }
    }

    Row {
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
