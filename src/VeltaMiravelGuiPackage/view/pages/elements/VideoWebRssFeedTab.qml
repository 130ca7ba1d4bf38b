import QtQuick 2.15

// The look of a tab of the dispensing page: icon and bold label centred, dimmed unless active, underlined when
// active.
Item {
    id: root

    property string label: ""
    property url icon: ""
    property bool activeTab: false

    Row {
        anchors.centerIn: parent
        spacing: 15
        opacity: root.activeTab ? 1 : 0.65

        Image {
            objectName: "tabIcon"
            anchors.verticalCenter: parent.verticalCenter
            source: root.icon
            visible: root.icon.toString() !== ""
        }

        Text {
            objectName: "tabLabel"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: guiCustomization.body3Size
            font.bold: true
            color: "black"
            text: root.label
        }
    }

    Rectangle {
        objectName: "tabUnderline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 6
        visible: root.activeTab
        color: "black"
    }
}
