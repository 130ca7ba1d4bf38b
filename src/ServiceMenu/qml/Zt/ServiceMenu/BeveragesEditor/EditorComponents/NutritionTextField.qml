import QtQuick 2.15

// A one-line text of the nutrition dialogs: typed in place, or through the root window's keyboard
// (globalKeyboard) on the board, which writes the text back and calls keyboardEnter() or keyboardCancel().
// textChangedByUser fires after each change the user made.
Rectangle {
    id: root

    property alias text: input.text
    property alias maximumLength: input.maximumLength
    property alias textInput: input
    property string keyboardTitle: ""
    property int pixelSize: 22
    readonly property bool keyboardOffered: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true
    property string textBeforeEdition: ""

    signal textChangedByUser()

    function keyboardEnter() {
        if (text !== textBeforeEdition)
            textChangedByUser()
    }

    function keyboardCancel() {
        text = textBeforeEdition
    }

    function openKeyboard() {
        if (!enabled || typeof globalKeyboard === "undefined" || !globalKeyboard)
            return
        textBeforeEdition = text
        globalKeyboard.title = keyboardTitle
        globalKeyboard.text = text
        globalKeyboard.target = root
        globalKeyboard.show()
    }

    implicitWidth: 300
    implicitHeight: 56
    radius: 4
    border.color: input.activeFocus ? "#3a6ea5" : "#808080"
    color: enabled ? "white" : "#eeeeee"

    TextInput {
        id: input

        objectName: "nutritionTextInput"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        verticalAlignment: TextInput.AlignVCenter
        readOnly: root.keyboardOffered || !root.enabled
        clip: true
        selectByMouse: true
        font.pixelSize: root.pixelSize
        onTextEdited: root.textChangedByUser()
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.keyboardOffered
        onClicked: root.openKeyboard()
    }
}
