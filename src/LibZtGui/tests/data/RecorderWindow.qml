import QtQuick 2.15

// The content of a main window: reports every press, move and release it receives, in window pixels.
Item {
    id: root
    anchors.fill: parent

    signal touched(string kind, int x, int y)

    MouseArea {
        anchors.fill: parent
        onPressed: root.touched("press", mouse.x, mouse.y)
        onPositionChanged: root.touched("move", mouse.x, mouse.y)
        onReleased: root.touched("release", mouse.x, mouse.y)
    }
}
