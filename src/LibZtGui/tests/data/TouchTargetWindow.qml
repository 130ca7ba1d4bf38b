import QtQuick 2.15
import QtQuick.Window 2.15

// A main window that reports every press, move and release it receives, in window pixels.
Window {
    id: root
    width: 800
    height: 480
    visible: true

    signal touched(string kind, int x, int y)

    MouseArea {
        anchors.fill: parent
        onPressed: root.touched("press", mouse.x, mouse.y)
        onPositionChanged: root.touched("move", mouse.x, mouse.y)
        onReleased: root.touched("release", mouse.x, mouse.y)
    }
}
