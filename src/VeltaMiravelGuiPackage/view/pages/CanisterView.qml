import QtQuick 2.15

// The ingredient information page.
Item {
    objectName: "CanisterView"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
