import QtQuick 2.15
import "elements"

// The free-vend code keypad: four digits shown masked, CANCEL leaves, CONFIRM hands the code to the environment and
// leaves too. A code the environment refuses (wrong, or entry locked) shows the same toast.
Item {
    id: keypadView

    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property alias code: keypad.number
    // Set once the page is being left, so that a second tap does not hand the code again.
    property bool leaving: false

    function leave() {
        leaving = true
        stack.popSafe()
    }

    function cancelClicked() {
        if (leaving || stack.busy)
            return
        leave()
    }

    function confirmClicked() {
        if (leaving || stack.busy)
            return
        if (configurationManager.hasConfiguration && !gGuiEnv.processFreeVendCode(keypad.number))
            guiManager.displayToast(qsTr("Invalid code") + bind)
        leave()
    }

    objectName: "Keypad"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    // A light panel under the keys, whose digits are dark.
    Rectangle {
        objectName: "keysPanel"
        x: keypad.x
        y: keypad.y + 183
        width: keypad.width
        height: keypad.height - 183
        radius: 20
        color: "#f2f2f2"
    }

    Keypad {
        id: keypad

        objectName: "freeVendKeypad"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        maxLength: 4
        cellHeight: 269
        enabled: !keypadView.leaving
        selection.visible: false
    }

    // The code over the keypad's hidden display.
    TextInput {
        id: codeField

        objectName: "freeVendCodeField"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        width: keypad.width
        height: 120
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        readOnly: true
        activeFocusOnPress: false
        echoMode: TextInput.Password
        passwordCharacter: "*"
        color: "white"
        font.family: "Open Sans"
        font.pixelSize: 80
        font.bold: true
        text: keypad.number
    }

    ProductPageButton {
        objectName: "cancelButton"
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.bottom: parent.bottom
        text: qsTr("CANCEL") + keypadView.bind
        enabled: !keypadView.leaving
        onClicked: keypadView.cancelClicked()
    }

    ProductPageButton {
        objectName: "confirmButton"
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.bottom: parent.bottom
        text: qsTr("CONFIRM") + keypadView.bind
        enabled: !keypadView.leaving
        onClicked: keypadView.confirmClicked()
    }
}
