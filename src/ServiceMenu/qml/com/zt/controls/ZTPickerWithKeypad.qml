import QtQuick 2.15

// A number shown with its unit; a tap opens the root window's keypad (globalKeypad) with this picker as
// target. The keypad stores the normalised entry in result and calls keyboardEnter() and
// valueChangedByUser(); the minus and plus buttons step the value by stepValue within min and max.
Item {
    id: root

    property real min: 0
    property real max: 100
    property real stepValue: 1
    property int decimalPoint: 0
    property string unitText: ""
    property real initialValue: 0
    property real value: initialValue
    property real result: value
    property string keypadTitle: ""
    property bool showButtons: true
    property int pixelSize: 26
    readonly property bool modified: Math.abs(value - initialValue) > Math.pow(10, -decimalPoint) / 2
    // Within what toFixed takes: a wrong decimals setting shows a long number, not a script error.
    readonly property string valueText: value.toFixed(Math.min(20, Math.max(0, decimalPoint)))

    signal valueChangedByUser()

    function reset() {
        value = Qt.binding(function() { return root.initialValue })
        result = Qt.binding(function() { return root.value })
    }

    function clamp(number) {
        return Math.min(Math.max(number, min), max)
    }

    function keyboardEnter() {
        value = clamp(result)
    }

    function keyboardCancel() {
        result = value
    }

    function increase() { step(stepValue) }
    function decrease() { step(-stepValue) }

    function step(delta) {
        var next = clamp(Number((value + delta).toFixed(Math.min(20, Math.max(0, decimalPoint)))))
        if (next === value)
            return
        value = next
        result = next
        valueChangedByUser()
    }

    // Opens the root window's keypad on this picker.
    function openKeypad() {
        if (typeof globalKeypad === "undefined" || !globalKeypad) {
            console.warn("ZTPickerWithKeypad: no keypad in this window")
            return
        }
        globalKeypad.title = keypadTitle
        globalKeypad.text = valueText
        globalKeypad.targetPicker = root
        globalKeypad.showPeriodKey = decimalPoint > 0
        globalKeypad.showMinusKey = min < 0
        globalKeypad.show()
    }

    implicitWidth: 300
    implicitHeight: 60
    opacity: enabled ? 1 : 0.5

    ZTButton {
        id: minus

        objectName: "pickerMinus"
        anchors.left: parent.left
        width: visible ? height : 0
        height: parent.height
        visible: root.showButtons
        text: "-"
        enabled: root.enabled && root.value > root.min
        onClicked: root.decrease()
    }

    Rectangle {
        objectName: "pickerValue"
        anchors.left: minus.right
        anchors.right: plus.left
        anchors.margins: 5
        height: parent.height
        border.color: "#808080"
        radius: 4

        Text {
            objectName: "pickerText"
            anchors.centerIn: parent
            text: root.valueText + (root.unitText !== "" ? " " + root.unitText : "")
            font.pixelSize: root.pixelSize
        }

        MouseArea {
            anchors.fill: parent
            enabled: root.enabled
            onClicked: root.openKeypad()
        }
    }

    ZTButton {
        id: plus

        objectName: "pickerPlus"
        anchors.right: parent.right
        width: visible ? height : 0
        height: parent.height
        visible: root.showButtons
        text: "+"
        enabled: root.enabled && root.value < root.max
        onClicked: root.increase()
    }
}
