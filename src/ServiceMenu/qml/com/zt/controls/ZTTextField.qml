import QtQuick 2.15

// A one-line text; a tap opens the root window's keyboard (globalKeyboard), or its keypad (globalKeypad) for a
// decimal field, with this field as target. Both write the text back and call keyboardEnter() or
// keyboardCancel(); textChangedByUser fires when an entry changed the text.
Item {
    id: root

    property string initialValue: ""
    property alias text: input.text
    property alias textInput: input
    property alias maximumLength: input.maximumLength
    property alias echoMode: input.echoMode
    property alias horizontalAlignment: input.horizontalAlignment
    property bool isDecimalKeyboard: false
    property bool readOnly: false
    property string placeholderText: ""
    property string keyboardTitle: ""
    property int pixelSize: 24
    readonly property bool modified: text !== initialValue
    // The text when the keyboard opened, and whether an edition is under way.
    property string textBeforeEdition: ""
    property bool editing: false

    signal textChangedByUser()

    function reset() {
        editing = false
        text = Qt.binding(function() { return root.initialValue })
    }

    function keyboardEnter() {
        editing = false
        if (text !== textBeforeEdition)
            textChangedByUser()
    }

    function keyboardCancel() {
        if (editing && text !== textBeforeEdition)
            text = textBeforeEdition
        editing = false
    }

    // Opens the root window's keyboard or keypad on this field.
    function openKeyboard() {
        if (readOnly || !enabled)
            return
        textBeforeEdition = text
        editing = true
        if (isDecimalKeyboard) {
            if (typeof globalKeypad === "undefined" || !globalKeypad) {
                console.warn("ZTTextField: no keypad in this window")
                editing = false
                return
            }
            globalKeypad.title = keyboardTitle
            globalKeypad.text = text
            globalKeypad.maximumLength = maximumLength
            globalKeypad.passwordField = echoMode !== TextInput.Normal
            globalKeypad.targetTextField = root
            globalKeypad.show()
            return
        }
        if (typeof globalKeyboard === "undefined" || !globalKeyboard) {
            console.warn("ZTTextField: no keyboard in this window")
            editing = false
            return
        }
        globalKeyboard.title = keyboardTitle
        globalKeyboard.text = text
        globalKeyboard.echoMode = echoMode
        globalKeyboard.target = root
        if (typeof gGuiEnv !== "undefined" && gGuiEnv)
            gGuiEnv.editionTextItem = root
        globalKeyboard.show()
    }

    implicitWidth: 300
    implicitHeight: 60
    opacity: enabled ? 1 : 0.5

    Rectangle {
        anchors.fill: parent
        radius: 4
        border.color: "#808080"
        color: root.readOnly ? "#eeeeee" : "white"
    }

    TextInput {
        id: input

        objectName: "textFieldInput"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        verticalAlignment: TextInput.AlignVCenter
        text: root.initialValue
        readOnly: true
        clip: true
        font.pixelSize: root.pixelSize
    }

    Text {
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text === "" && root.placeholderText !== ""
        text: root.placeholderText
        color: "#a0a0a0"
        font.pixelSize: root.pixelSize
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.openKeyboard()
    }
}
