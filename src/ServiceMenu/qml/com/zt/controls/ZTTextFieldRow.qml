import QtQuick 2.15

// A row with a text field at the right.
ZTRowBase {
    id: root

    property alias textFieldText: field.text
    property alias initialValue: field.initialValue
    property alias maximumLength: field.maximumLength
    property alias isDecimalKeyboard: field.isDecimalKeyboard
    property alias echoMode: field.echoMode
    property alias readOnly: field.readOnly
    property alias keyboardTitle: field.keyboardTitle
    readonly property alias modified: field.modified
    property alias textField: field

    signal textChangedByUserInRow()

    function reset() { field.reset() }

    keyboardTitle: label

    ZTTextField {
        id: field

        objectName: "rowTextField"
        anchors.fill: parent
        anchors.margins: 5
        enabled: root.enabled
        onTextChangedByUser: root.textChangedByUserInRow()
    }
}
