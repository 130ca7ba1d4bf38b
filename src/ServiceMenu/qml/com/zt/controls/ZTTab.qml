import QtQuick 2.15

// One tab of a tab bar; active draws it as the chosen one.
Rectangle {
    id: root

    property string text: ""
    property bool active: false
    property url iconSource: ""
    property int pixelSize: 24

    signal clicked()

    implicitWidth: Math.max(150, caption.implicitWidth + 30)
    implicitHeight: 50
    color: active ? "#3a6ea5" : "#d0d0d0"
    opacity: enabled ? 1 : 0.5

    Text {
        id: caption

        anchors.centerIn: parent
        text: root.text
        color: root.active ? "white" : "black"
        font.pixelSize: root.pixelSize
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 4
        visible: root.active
        color: "#f29400"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
