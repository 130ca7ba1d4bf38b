import QtQuick 2.15

// A rounded frame around its parent's area.
Rectangle {
    color: "transparent"
    border.color: "#808080"
    border.width: 2
    radius: 8
}
