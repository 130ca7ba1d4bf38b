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

    Rectangle {
        width: field.width
        height: 50 * field.fontFactor
        radius: 6
        color: field.editable ? "white" : "#c0c0c0"

        ZTTextField {
            id: value

            objectName: field.objectName + "Text"
            anchors.fill: parent
            anchors.margins: 4
            maximumLength: field.maximumLength
            enabled: false

            // The keyboard hands its text over here.
            function keyboardEnter() {
                var typed = text
                if (field.digitsOnly)
                    typed = typed.replace(/[^0-9]/g, "")
                text = typed.substring(0, field.maximumLength)
            }

            function keyboardCancel() {
            }
        }

        MouseArea {
            objectName: field.objectName + "Area"
            anchors.fill: parent
            enabled: field.editable
            onClicked: {
                globalKeyboard.title = field.keyboardTitle
                globalKeyboard.text = value.text
                globalKeyboard.target = value
                globalKeyboard.show()
            }
        }
    }
}
