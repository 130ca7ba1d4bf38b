import QtQuick 2.15

// A short message in a rounded box, shown while displayed.
Rectangle {
    id: root

    property string message: ""
    property bool displayed: false
    property int pixelSize: 26
    property alias textItem: messageText

    visible: displayed && message !== ""
    width: Math.min(messageText.implicitWidth + 60, parent ? parent.width * 0.9 : 1000)
    height: messageText.implicitHeight + 30
    radius: Math.min(height / 2, 30)
    color: "#e0303030"

    Text {
        id: messageText

        objectName: "toastText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 60)
        text: root.message
        color: "white"
        font.pixelSize: root.pixelSize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
