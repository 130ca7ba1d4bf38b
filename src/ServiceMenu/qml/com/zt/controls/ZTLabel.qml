import QtQuick 2.15

// A label with an optional help line under it.
Item {
    id: root

    property string text: ""
    property string description: ""
    property alias textLabel: label
    property alias textDescription: descriptionText
    property color color: "black"
    property int pixelSize: 24

    implicitWidth: Math.max(label.implicitWidth, descriptionText.visible ? descriptionText.implicitWidth : 0)
    implicitHeight: label.implicitHeight + (descriptionText.visible ? descriptionText.implicitHeight : 0)

    Text {
        id: label

        width: parent.width
        text: root.text
        color: root.color
        font.pixelSize: root.pixelSize
        wrapMode: Text.Wrap
    }

    Text {
        id: descriptionText

        anchors.top: label.bottom
        width: parent.width
        visible: text !== ""
        text: root.description
        color: "#606060"
        font.pixelSize: Math.round(root.pixelSize * 0.7)
        wrapMode: Text.Wrap
    }
}
