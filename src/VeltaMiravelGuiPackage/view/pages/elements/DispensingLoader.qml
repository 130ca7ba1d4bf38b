import QtQuick 2.15

// The turning ring shown while a snack or a coffee-to-go product is delivered.
Item {
    id: root

    property alias label: caption.text

    width: 600
    height: 140
    visible: false

    Image {
        id: ring

        anchors.horizontalCenter: parent.horizontalCenter
        source: "qrc:/view/images/dispensing/spinner.png"

        RotationAnimation on rotation {
            running: root.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1200
        }
    }

    Text {
        id: caption

        anchors.top: ring.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font.family: "Open Sans"
        font.pixelSize: 24
    }
}
