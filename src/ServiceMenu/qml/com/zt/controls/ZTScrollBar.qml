import QtQuick 2.15

// The position bar of a flickable, drawn at its right while the content is longer than the view; a child of
// the flickable itself, not of its content.
Rectangle {
    id: root

    property Flickable flickable: null

    x: flickable ? flickable.width - width : 0
    width: 6
    radius: 3
    color: "#808080"
    opacity: 0.7
    visible: flickable !== null && flickable.visibleArea.heightRatio < 1
    height: flickable ? flickable.height * flickable.visibleArea.heightRatio : 0
    y: flickable ? flickable.height * flickable.visibleArea.yPosition : 0
    z: 10
}
