import QtQuick 2.15

// A take-the-product picture that swings while shown.
Item {
    id: root

    property alias source: picture.source

    width: 300
    height: 300
    visible: false

    Image {
        id: picture

        anchors.centerIn: parent

        SequentialAnimation on y {
            running: root.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: -25; duration: 600; easing.type: Easing.OutQuad }
            NumberAnimation { from: -25; to: 0; duration: 600; easing.type: Easing.InQuad }
        }
    }
}
