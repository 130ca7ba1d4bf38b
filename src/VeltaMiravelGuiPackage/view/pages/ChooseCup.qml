import QtQuick 2.15

// The cup choice.
Item {
    objectName: "ChooseCup"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
