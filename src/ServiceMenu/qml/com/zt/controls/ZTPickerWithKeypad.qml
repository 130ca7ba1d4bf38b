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
        follow()
        result = Qt.binding(function() { return root.value })
    }

    // While the value follows the stored one (from the start and after reset()), it is kept within the range: a
    // stored value outside it reads as modified, so that Save stores a valid one. Assigned rather than bound,
    // since pages bind one picker's range to another's value.
    function follow() {
        tracking.following = true
        tracking.assigning = true
        value = clamp(initialValue)
        tracking.assigning = false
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

    // Not before completion: while the page's bindings are set one by one, the range may already be there and the
    // stored value not yet, and a value clamped from the default would reach the page's own handlers.
    onInitialValueChanged: if (tracking.completed && tracking.following) follow()
    onMinChanged: if (tracking.completed && tracking.following) follow()
    onMaxChanged: if (tracking.completed && tracking.following) follow()
    // Any other change of the value is an edit (or a page's own choice): it no longer follows the stored one.
    onValueChanged: {
        if (tracking.completed && !tracking.assigning)
            tracking.following = false
    }
    Component.onCompleted: {
        tracking.completed = true
        if (tracking.following)
            follow()
    }

    QtObject {
        id: tracking

        property bool completed: false
        property bool following: true
        property bool assigning: false
    }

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
