import QtQuick 2.15

// A row with a picker with keypad at the right.
ZTRowBase {
    id: root

    property alias min: picker.min
    property alias max: picker.max
    property alias stepValue: picker.stepValue
    property alias decimalPoint: picker.decimalPoint
    property alias unitText: picker.unitText
    property alias initialValue: picker.initialValue
    property alias value: picker.value
    property alias result: picker.result
    property alias keypadTitle: picker.keypadTitle
    readonly property alias modified: picker.modified
    property alias picker: picker

    signal valueChangedByUser()

    function reset() { picker.reset() }
    function keyboardEnter() { picker.keyboardEnter() }
    function keyboardCancel() { picker.keyboardCancel() }
    function openKeypad() { picker.openKeypad() }

    keypadTitle: label

    ZTPickerWithKeypad {
        id: picker

        objectName: "rowPicker"
        anchors.fill: parent
        anchors.margins: 5
        enabled: root.enabled
        onValueChangedByUser: root.valueChangedByUser()
    }
}
