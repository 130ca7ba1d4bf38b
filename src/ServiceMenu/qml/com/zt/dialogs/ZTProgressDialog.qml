import QtQuick 2.15

// A text over a bar filled to currentValue percent.
ZTDialogBase {
    id: root

    property string text: ""
    property real currentValue: 0
    property color barColor: "#808080"
    property color textColor: "black"
    property int textPixelSize: 28
    readonly property real clampedValue: Math.min(100, Math.max(0, currentValue))

    height: 300

    Text {
        objectName: "dialogText"
        anchors.top: parent.top
        width: parent.width
        height: parent.height - bar.height - 20
        text: root.text
        color: root.textColor
        font.pixelSize: root.textPixelSize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        id: bar

        objectName: "progressBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
        radius: 6
        border.color: "#606060"

        Rectangle {
            objectName: "progressFill"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 2
            width: (parent.width - 4) * root.clampedValue / 100
            radius: 5
            color: root.barColor
        }

        Text {
            anchors.centerIn: parent
            text: Math.round(root.clampedValue) + " %"
            color: root.textColor
            font.pixelSize: 22
        }
    }
}
