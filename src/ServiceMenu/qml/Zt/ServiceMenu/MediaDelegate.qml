import QtQuick 2.15

// One media tile of a playlist's strip: its preview, name and showing time. A touch opens its preview; pressing
// and holding starts moving it.
Item {
    id: root

    property QtObject media: null
    // The tile is the one being moved: drawn faded in its place.
    property bool moving: false

    signal touched()
    // The move: started, the finger's place (in the tile's coordinates), and its end or its loss.
    signal held(real x, real y)
    signal moved(real x, real y)
    signal dropped(real x, real y)
    signal dropCancelled()

    width: 180
    height: 170
    opacity: moving ? 0.3 : 1

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: 6
        color: "#f4f4f4"
        border.color: "#808080"

        Image {
            id: picture

            objectName: "mediaPreview"
            anchors.top: parent.top
            anchors.topMargin: 6
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 12
            height: 110
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            // A media whose file is missing shows the not-found picture.
            source: root.media === null ? "" : root.media.isValid ? root.media.preview
                                                                    : "qrc:/Zt/ServiceMenu/images/icon_image_not_found.png"
        }
        Text {
            objectName: "mediaName"
            anchors.top: picture.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: root.media ? root.media.name : ""
            font.pixelSize: 16
        }
        Text {
            objectName: "mediaTime"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.media ? root.media.readableTime : ""
            font.pixelSize: 14
            color: "#505050"
        }
    }

    MouseArea {
        id: touch

        property bool dragging: false

        objectName: "mediaTouch"
        anchors.fill: parent
        pressAndHoldInterval: 500
        preventStealing: dragging
        onClicked: root.touched()
        onPressAndHold: {
            dragging = true
            root.held(mouse.x, mouse.y)
        }
        onPositionChanged: {
            if (dragging)
                root.moved(mouse.x, mouse.y)
        }
        onReleased: {
            if (!dragging)
                return
            dragging = false
            root.dropped(mouse.x, mouse.y)
        }
        onCanceled: {
            if (!dragging)
                return
            dragging = false
            root.dropCancelled()
        }
    }
}
