import QtQuick 2.15
import com.zt.controls 1.0

// One field of the first-use set-up: its label and value; a touch opens the global keyboard with its title.
Column {
    id: field

    property string label
    property string keyboardTitle
    property alias text: value.text
    property bool editable: true
    property bool digitsOnly: false
    property int maximumLength: 32
    property real fontFactor: 1

    spacing: 8

    Text {
        text: field.label
        color: "white"
        font.pixelSize: 24 * field.fontFactor
    }

    ZTTextField {
        id: value

        objectName: field.objectName + "Text"
        width: field.width
        height: 50 * field.fontFactor
        pixelSize: 24 * field.fontFactor
        // Digits are sorted out of the typed text before the cut.
        maximumLength: field.digitsOnly ? 32767 : field.maximumLength
        keyboardTitle: field.keyboardTitle
        readOnly: !field.editable

        // The keyboard hands its text over here.
        function keyboardEnter() {
            var typed = text
            if (field.digitsOnly)
                typed = typed.replace(/[^0-9]/g, "")
            text = typed.substring(0, field.maximumLength)
        }
    }
}
