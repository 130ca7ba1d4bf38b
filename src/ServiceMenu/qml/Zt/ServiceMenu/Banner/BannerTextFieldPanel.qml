import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The editor of one text field of a banner entity; every change is applied to the field at once.
Column {
    id: root

    property QtObject textField: null
    property QtObject entity: null
    // The only editor shown (the field highlighted), or one of the editors of every field.
    property bool highlighted: true
    readonly property int displayWidth: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.width : 1080
    readonly property int displayHeight: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.height : 1920

    signal showAllRequested()
    signal highlightRequested()
    signal removed()

    function refresh() {
        var field = textField
        if (!field)
            return
        content.initialValue = field.text
        content.reset()
        translated.initialValue = field.translatedText
        translated.reset()
        fieldWidth.initialValue = field.width
        fieldWidth.reset()
        fieldX.initialValue = field.offset.x
        fieldX.reset()
        fieldY.initialValue = field.offset.y
        fieldY.reset()
        fontFamily.initialValue = field.fontFamilyName
        fontFamily.reset()
        bold.initialValue = field.bold
        bold.reset()
        fontSize.initialValue = field.fontSize
        fontSize.reset()
        alignCenter.initialValue = field.alignHCenter
        alignCenter.reset()
    }

    spacing: 5
    onTextFieldChanged: refresh()
    Component.onCompleted: refresh()

    Rectangle {
        width: parent.width
        height: 2
        color: "#3a6ea5"
    }
    TechnicalTextFieldRow {
        id: content

        objectName: "bannerTextContent"
        width: parent.width
        label: qsTr("Text content:") + tr.bind
        description: qsTr("Changes the text inside banner") + tr.bind
        keyboardTitle: label
        onTextChangedByUserInRow: {
            root.textField.text = textFieldText
            // The translation is looked up for the new text.
            translated.initialValue = root.textField.translatedText
            translated.reset()
        }
    }
    TechnicalTextFieldRow {
        id: translated

        objectName: "bannerTranslatedText"
        width: parent.width
        label: qsTr("Translated Text content:") + tr.bind
        description: qsTr("Changes the text translation inside banner") + tr.bind
        keyboardTitle: label
        onTextChangedByUserInRow: root.textField.translatedText = textFieldText
    }
    Text {
        text: qsTr("Geometry") + tr.bind
        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
        font.bold: true
    }
    TechnicalPickerWithKeypadRow {
        id: fieldWidth

        objectName: "bannerTextWidth"
        width: parent.width
        label: qsTr("Width:") + tr.bind
        min: 50
        max: root.displayWidth
        onValueChangedByUser: root.textField.width = value
    }
    TechnicalPickerWithKeypadRow {
        id: fieldX

        objectName: "bannerTextX"
        width: parent.width
        label: qsTr("X:") + tr.bind
        min: 0
        max: root.displayWidth
        onValueChangedByUser: root.textField.offset = Qt.point(value, root.textField.offset.y)
    }
    TechnicalPickerWithKeypadRow {
        id: fieldY

        objectName: "bannerTextY"
        width: parent.width
        label: qsTr("Y:") + tr.bind
        min: 0
        max: root.displayHeight
        onValueChangedByUser: root.textField.offset = Qt.point(root.textField.offset.x, value)
    }
    TechnicalComboBoxWithDialogRow {
        id: fontFamily

        objectName: "bannerFontFamily"
        width: parent.width
        label: qsTr("Font family: ") + tr.bind
        dialogTitle: qsTr("Font family: ") + tr.bind
        model: typeof gGuiEnv !== "undefined" && gGuiEnv ? gGuiEnv.fontFamilyNames : []
        onSelectionChangedByUser: root.textField.fontFamilyName = currentValue
        Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    }
    TechnicalButtonRow {

        objectName: "bannerTextColor"
        width: parent.width
        label: qsTr("Color of the text:") + tr.bind
        description: qsTr("Changes the color of banner text") + tr.bind
        buttonText: root.textField ? String(root.textField.color) : ""
        button.normalColor: root.textField ? root.textField.color : "white"
        button.textColor: root.textField && root.textField.color.hslLightness < 0.5 ? "white" : "black"
        onClicked: {
            colorDialog.colorString = String(root.textField.color)
            colorDialog.show()
        }
    }
    TechnicalCheckBoxRow {
        id: bold

        objectName: "bannerTextBold"
        width: parent.width
        label: qsTr("Bold:") + tr.bind
        onCheckedChangedByUser: root.textField.bold = checked
    }
    TechnicalPickerWithKeypadRow {
        id: fontSize

        objectName: "bannerFontSize"
        width: parent.width
        label: qsTr("Font size:") + tr.bind
        min: 10
        max: 60
        onValueChangedByUser: root.textField.fontSize = value
    }
    TechnicalCheckBoxRow {
        id: alignCenter

        objectName: "bannerAlignCenter"
        width: parent.width
        label: qsTr("Align center:") + tr.bind
        onCheckedChangedByUser: root.textField.alignHCenter = checked
    }
    Row {
        spacing: 20

        TechnicalButton {
            objectName: "bannerShowAll"
            width: 320
            text: (root.highlighted ? qsTr("Show all") : qsTr("Highlight current only")) + tr.bind
            onClicked: root.highlighted ? root.showAllRequested() : root.highlightRequested()
        }
        TechnicalButton {
            objectName: "bannerRemoveText"
            width: 320
            text: qsTr("Remove text field") + tr.bind
            onClicked: {
                var field = root.textField
                root.removed()
                if (root.entity && field)
                    root.entity.removeTextField(field)
            }
        }
    }

    ZTColorDialog {
        id: colorDialog

        objectName: "bannerColorDialog"
        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : root
        title: qsTr("Choose new text color") + tr.bind
        onValidated: root.textField.color = colorString
    }
}
