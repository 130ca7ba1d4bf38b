import QtQuick 2.15

// A two-pixel line filling from left to right with a light at its head; value from 0 to 100.
Item {
    id: root

    property real value: 0

    height: 40

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 2
        color: "#40ffffff"
    }

    Rectangle {
        id: filled

        objectName: "progressFill"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * Math.max(0, Math.min(100, root.value)) / 100
        height: 2
        color: "#00ffe4"
    }

    Image {
        objectName: "progressLight"
        anchors.verticalCenter: parent.verticalCenter
        x: filled.width - width / 2
        source: "qrc:/view/images/dispensing/progressLight.png"
    }
}
