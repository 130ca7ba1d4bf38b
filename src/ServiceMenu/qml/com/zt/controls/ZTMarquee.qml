import QtQuick 2.15

// One line of text that scrolls sideways when it is wider than its place.
Item {
    id: root

    property string text: ""
    property color color: "black"
    property int pixelSize: 24
    property int speed: 60
    readonly property bool scrolling: line.implicitWidth > width
    property alias label: line

    implicitHeight: line.implicitHeight
    clip: true

    Text {
        id: line

        text: root.text
        color: root.color
        font.pixelSize: root.pixelSize

        NumberAnimation on x {
            running: root.scrolling && root.visible
            from: root.width
            to: -line.implicitWidth
            duration: Math.max(1, (root.width + line.implicitWidth) * 1000 / root.speed)
            loops: Animation.Infinite
        }
    }
}
