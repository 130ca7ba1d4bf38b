import QtQuick 2.15

// The free-vend code keypad.
Item {
    objectName: "Keypad"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
