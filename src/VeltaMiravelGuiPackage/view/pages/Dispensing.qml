import QtQuick 2.15

// The dispensing page.
Item {
    objectName: "Dispensing"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
