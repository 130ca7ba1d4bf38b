import QtQuick 2.15

// One failure name on a line; a name wider than the line scrolls through it.
Item {
    id: line

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color

    implicitHeight: label.implicitHeight
    clip: true

    Text {
        id: label

        readonly property bool scrolls: implicitWidth > line.width

        x: 0
        anchors.verticalCenter: parent.verticalCenter

        onScrollsChanged: {
            if (!scrolls)
                x = 0
        }

        SequentialAnimation on x {
            running: label.scrolls && line.visible
            loops: Animation.Infinite

            PauseAnimation { duration: 1000 }
            NumberAnimation {
                to: line.width - label.implicitWidth
                duration: Math.max(1, (label.implicitWidth - line.width) * 10)
            }
            PauseAnimation { duration: 1000 }
            NumberAnimation { to: 0; duration: 300 }
        }
    }
}
