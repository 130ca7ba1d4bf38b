import QtQuick 2.15

// An on-screen keyboard placed in a screen: the keys edit text (at most maximumLength characters), Shift gives
// one capital, Enter emits enterPressed.
Item {
    id: root

    property string text: ""
    property int maximumLength: 32767
    property bool shift: false
    property bool showEnterKey: true
    property int keyWidth: 80
    property int keyHeight: 66
    property int pixelSize: 28
    property var rows: ["1234567890-", "qwertyuiop@", "asdfghjkl._", "zxcvbnm,/:!"]

    signal keyClicked(string key)
    signal enterPressed()

    function keyPressed(key) {
        if (text.length >= maximumLength)
            return
        var typed = shift ? key.toUpperCase() : key
        text = text + typed
        shift = false
        keyClicked(typed)
    }

    function backspace() {
        text = text.substring(0, text.length - 1)
    }

    function clear() {
        text = ""
    }

    implicitWidth: keys.implicitWidth
    implicitHeight: keys.implicitHeight

    Column {
        id: keys

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6

        Repeater {
            model: root.rows

            Row {
                property string keysOfRow: modelData

                spacing: 6

                Repeater {
                    model: keysOfRow.length

                    ZTButton {
                        property string key: keysOfRow.charAt(index)

                        objectName: "key_" + key
                        width: root.keyWidth - 6
                        height: root.keyHeight
                        text: root.shift ? key.toUpperCase() : key
                        pixelSize: root.pixelSize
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
                height: root.keyHeight
                text: qsTr("Shift") + tr.bind
                checked: root.shift
                onClicked: root.shift = !root.shift
            }
            ZTButton {
                objectName: "keySpace"
                width: root.keyWidth * (root.showEnterKey ? 4 : 6) - 6
                height: root.keyHeight
                text: " "
                onClicked: root.keyPressed(" ")
            }
            ZTButton {
                objectName: "keyBackspace"
                width: root.keyWidth * 3 - 6
                height: root.keyHeight
                text: "<-"
                onClicked: root.backspace()
            }
            ZTButton {
                objectName: "keyEnter"
                width: root.keyWidth * 2 - 6
                height: root.keyHeight
                visible: root.showEnterKey
                text: qsTr("Enter") + tr.bind
                onClicked: root.enterPressed()
            }
        }
    }
}
