import QtQuick 2.15

// The Save As name entry: the root window's keyboard titled "Choose new name" over a hidden field that is also
// the GUI environment's item in edition. entered(name) on Enter; textEdited(text) on each change of the field.
Item {
    id: root

    readonly property alias text: field.text
    readonly property bool opened: keyboard !== null && keyboard.visible && keyboard.target === field
    readonly property QtObject keyboard: typeof globalKeyboard !== "undefined" ? globalKeyboard : null
    readonly property alias field: field

    signal entered(string name)
    signal textEdited(string text)

    function open(name) {
        if (!keyboard) {
            console.warn("ProductSaveAsKeyboard: no keyboard in this window")
            return
        }
        field.text = name
        keyboard.title = qsTr("Choose new name") + tr.bind
        keyboard.text = name
        keyboard.target = field
        if (typeof gGuiEnv !== "undefined" && gGuiEnv)
            gGuiEnv.editionTextItem = field
        keyboard.show()
    }

    function close() {
        if (opened)
            keyboard.close()
    }

    width: 0
    height: 0
    visible: false

    TextInput {
        id: field

        function keyboardEnter() {
            root.entered(text)
        }

        function keyboardCancel() {
        }

        objectName: "saveAsField"
        visible: false
        onTextChanged: root.textEdited(text)
    }
}
