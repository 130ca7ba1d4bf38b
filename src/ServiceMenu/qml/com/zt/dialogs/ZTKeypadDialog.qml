import QtQuick 2.15
import com.zt.controls 1.0

// A numeric keypad: the keys edit text (at most maximumLength characters, shown as dots for a password);
// Enter emits enterPressed and Cancel cancelPressed, and both close it.
ZTDialogBase {
    id: root

    property string text: ""
    property int maximumLength: 32
    property bool passwordField: false
    property bool showCancelKey: true
    property bool showPeriodKey: true
    property bool showPlusKey: false
    property bool showMinusKey: false
    property bool closeOnEnter: true
    property int keySize: 90

    signal enterPressed()
    signal cancelPressed()

    // A key of the pad: a digit, ".", "+" or "-".
    function keyPressed(key) {
        if (text.length >= maximumLength)
            return
        text = text + key
    }

    function backspace() {
        text = text.substring(0, text.length - 1)
    }

    function clear() {
        text = ""
    }

    function enter() {
        enterPressed()
        if (closeOnEnter)
            close()
    }

    function cancel() {
        cancelPressed()
        close()
    }

    width: keySize * 4 + 100
    height: keySize * 6 + (showTitleBar ? titleBarHeight : 0) + 110

    Rectangle {
        id: display

        anchors.top: parent.top
        width: parent.width
        height: root.keySize * 0.8
        border.color: "#808080"
        radius: 4

        Text {
            objectName: "keypadText"
            anchors.fill: parent
            anchors.margins: 10
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: root.passwordField ? root.text.replace(/./g, "\u2022") : root.text
            font.pixelSize: 34
            elide: Text.ElideLeft
        }
    }

    Grid {
        id: keys

        anchors.top: display.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 4
        spacing: 8

        Repeater {
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9"]

            ZTButton {
                objectName: "key" + modelData
                width: root.keySize
                height: root.keySize * 0.8
                text: modelData
                pixelSize: 32
                onClicked: root.keyPressed(modelData)
            }
        }
        ZTButton {
            objectName: "keyPeriod"
            width: root.keySize
            height: root.keySize * 0.8
            enabled: root.showPeriodKey
            opacity: root.showPeriodKey ? 1 : 0
            text: "."
            pixelSize: 32
            onClicked: root.keyPressed(".")
        }
        ZTButton {
            objectName: "key0"
            width: root.keySize
            height: root.keySize * 0.8
            text: "0"
            pixelSize: 32
            onClicked: root.keyPressed("0")
        }
        ZTButton {
            objectName: "keyBackspace"
            width: root.keySize
            height: root.keySize * 0.8
            text: "<-"
            pixelSize: 32
            onClicked: root.backspace()
        }
        ZTButton {
            objectName: "keyClear"
            width: root.keySize
            height: root.keySize * 0.8
            text: "C"
            pixelSize: 32
            onClicked: root.clear()
        }
        ZTButton {
            objectName: "keyPlus"
            width: root.keySize
            height: root.keySize * 0.8
            enabled: root.showPlusKey
            opacity: root.showPlusKey ? 1 : 0
            text: "+"
            pixelSize: 32
            onClicked: root.keyPressed("+")
        }
        ZTButton {
            objectName: "keyMinus"
            width: root.keySize
            height: root.keySize * 0.8
            enabled: root.showMinusKey
            opacity: root.showMinusKey ? 1 : 0
            text: "-"
            pixelSize: 32
            onClicked: root.keyPressed("-")
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        height: 60

        ZTButton {
            objectName: "keyCancel"
            width: root.keySize * 2
            height: parent.height
            visible: root.showCancelKey
            text: "Cancel"
            onClicked: root.cancel()
        }
        ZTButton {
            objectName: "keyEnter"
            width: root.keySize * 2
            height: parent.height
            text: "Enter"
            onClicked: root.enter()
        }
    }
}
