import QtQuick 2.15

// The flag-only language cell.
Item {
    id: root

    property var language: null
    property bool dragged: false
    property bool isCurrent: false
    property bool flagHidden: false

    width: 96
    height: 72

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: root.dragged ? "#d0e4f7" : "transparent"
        border.color: root.isCurrent ? "#f29400" : "transparent"
        border.width: 3
    }
    Image {
        objectName: "languageFlag"
        anchors.centerIn: parent
        width: 80
        height: 56
        fillMode: Image.PreserveAspectFit
        source: root.language ? root.language.sourceImg : ""
        opacity: root.dragged ? 0.2 : 1
        visible: !root.flagHidden
    }
}
