import QtQuick 2.15

// The snack sub-categories.
Item {
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
