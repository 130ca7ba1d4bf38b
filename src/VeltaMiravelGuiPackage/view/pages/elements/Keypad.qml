import QtQuick 2.15

// A numeric keypad: a display over a grid of 3 x 4 keys.
Column {
    id: keypad

    property int maxLength: 2
    // The keys: a "digit" text and a "digit_data" flag (enabled) each.
    property var model: defaultKeys
    property string number: ""
    property int cellWidth: 326
    property int cellHeight: 180
    // The display, which a page may hide.
    property alias selection: display

    // The entry reached maxLength.
    signal numberCompleted(var digit_data)
    // After every key.
    signal digitPressed(string digit)
    // Key "X".
    signal exitKeypad()

    readonly property int columns: 3
    readonly property int rows: 4

    // Acts as a tap of the key with this text.
    function pressKey(digit, digitData) {
        if (digit === "C") {
            number = ""
        } else if (digit === "X") {
            exitKeypad()
        } else if (digit !== "" && number.length < maxLength) {
            number += digit
            if (number.length >= maxLength)
                numberCompleted(digitData)
        }
        digitPressed(digit)
    }

    objectName: "keypad"
    width: cellWidth * columns
    onVisibleChanged: {
        if (visible)
            number = ""
    }

    ListModel {
        id: defaultKeys

        ListElement { digit: "1"; digit_data: true }
        ListElement { digit: "2"; digit_data: true }
        ListElement { digit: "3"; digit_data: true }
        ListElement { digit: "4"; digit_data: true }
        ListElement { digit: "5"; digit_data: true }
        ListElement { digit: "6"; digit_data: true }
        ListElement { digit: "7"; digit_data: true }
        ListElement { digit: "8"; digit_data: true }
        ListElement { digit: "9"; digit_data: true }
        ListElement { digit: ""; digit_data: true }
        ListElement { digit: "0"; digit_data: true }
        ListElement { digit: "C"; digit_data: true }
    }

    Item {
        id: displayArea

        width: keypad.width
        height: 183

        Text {
            id: display

            objectName: "keypadDisplay"
            anchors.centerIn: parent
            font.family: "Open Sans"
            font.pixelSize: 80
            font.bold: true
            color: "#a2d701"
            text: keypad.number
        }
    }

    Grid {
        id: keys

        objectName: "keypadKeys"
        columns: keypad.columns

        Repeater {
            model: keypad.model

            Rectangle {
                id: key

                // A ListModel's roles or an array's objects.
                readonly property var entry: model.modelData !== undefined ? model.modelData : model
                readonly property string digit: entry.digit !== undefined ? entry.digit : ""
                readonly property bool digitData: entry.digit_data === true
                readonly property int row: Math.floor(index / keypad.columns)
                readonly property int column: index % keypad.columns

                objectName: "keypadKey_" + digit
                width: keypad.cellWidth
                height: keypad.cellHeight
                enabled: digitData || digit === "C"
                color: keyArea.pressed ? "#808080" : "transparent"

                Behavior on color {
                    ColorAnimation {
                        duration: 150
                    }
                }

                Text {
                    objectName: "keypadKeyText"
                    anchors.centerIn: parent
                    font.family: "Open Sans"
                    font.pixelSize: 65
                    font.weight: Font.DemiBold
                    color: appStyle.textDarkColor1
                    opacity: key.enabled ? 1 : 0.2
                    text: key.digit
                }

                // Thin separators, none after the last column and row.
                Rectangle {
                    visible: key.column < keypad.columns - 1
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.topMargin: 20
                    anchors.bottomMargin: 20
                    width: 1
                    color: "#c0c0c0"
                }

                Rectangle {
                    visible: key.row < keypad.rows - 1
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    height: 1
                    color: "#c0c0c0"
                }

                MouseArea {
                    id: keyArea

                    anchors.fill: parent
                    onClicked: keypad.pressKey(key.digit, key.digitData)
                }
            }
        }
    }
}
