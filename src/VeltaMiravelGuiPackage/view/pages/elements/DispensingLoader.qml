import QtQuick 2.15

// The turning ring shown while a snack or a coffee-to-go product is delivered.
Item {
    id: root

    width: 120
    height: 120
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
}
