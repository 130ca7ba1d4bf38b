import QtQuick 2.15
import com.zt.controls 1.0

// A full on-screen keyboard over a one-line text: OK emits validated, Cancel emits cancel; both close it.
ZTDialogBase {
    id: root

    property string text: ""
    property int echoMode: TextInput.Normal
    property int maximumLength: 32767
    property bool shift: false
    property alias textInput: input
    property int keyWidth: 80

    signal validated()
    signal cancel()

    function keyPressed(key) {
        if (text.length >= maximumLength)
            return
        text = text + (shift ? key.toUpperCase() : key)
        shift = false
    }

    function backspace() {
        text = text.substring(0, text.length - 1)
    }

    function validate() {
        validated()
        close()
    }

    function reject() {
        cancel()
        close()
    }

    width: keyWidth * 11 + 60
    height: 620

    Rectangle {
        id: display

        anchors.top: parent.top
        width: parent.width
        height: 70
        border.color: "#808080"
        radius: 4

        TextInput {
            id: input

            objectName: "editText"
            anchors.fill: parent
            anchors.margins: 10
            verticalAlignment: TextInput.AlignVCenter
            text: root.text
            echoMode: root.echoMode
            maximumLength: root.maximumLength
            font.pixelSize: 32
            clip: true
            onTextEdited: root.text = text
            Keys.onReturnPressed: root.validate()
            Keys.onEscapePressed: root.reject()
        }
    }

    // The keys exist only while the keyboard shows.
    Loader {
        anchors.top: display.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        active: root.visible

        sourceComponent: Component {
            Column {
                spacing: 6

                Repeater {
                    model: ["1234567890-", "qwertyuiop@", "asdfghjkl._", "zxcvbnm,/:!"]

                    Row {
                        spacing: 6
                        property string keysOfRow: modelData

                        Repeater {
                            model: keysOfRow.length

                            ZTButton {
                                property string key: keysOfRow.charAt(index)

                                objectName: "key_" + key
                                width: root.keyWidth - 6
                                height: 66
                                text: root.shift ? key.toUpperCase() : key
                                pixelSize: 28
                                onClicked: root.keyPressed(key)
                            }
                        }
                    }
                }

                Row {
                    spacing: 6

                    ZTButton {
                        objectName: "keyShift"
                        width: root.keyWidth * 2 - 6
                        height: 66
                        text: "Shift"
                        checked: root.shift
                        onClicked: root.shift = !root.shift
                    }
                    ZTButton {
                        objectName: "keySpace"
                        width: root.keyWidth * 6 - 6
                        height: 66
                        text: " "
                        onClicked: root.keyPressed(" ")
                    }
                    ZTButton {
                        objectName: "keyBackspace"
                        width: root.keyWidth * 3 - 6
                        height: 66
                        text: "<-"
                        onClicked: root.backspace()
                    }
                }
            }
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        height: 60

        ZTButton {
            objectName: "keyCancel"
            width: 250
            height: parent.height
            text: "Cancel"
            onClicked: root.reject()
        }
        ZTButton {
            objectName: "keyOk"
            width: 250
            height: parent.height
            text: "OK"
            onClicked: root.validate()
        }
    }
}
