import QtQuick 2.15

// A round choice; a user's tap checks it (a group unchecks the others through checkedChangedByUser).
Item {
    id: root

    property bool checked: false
    property string text: ""
    property int pixelSize: 24

    signal clicked()
    signal checkedChangedByUser()

    function select() {
        if (!enabled)
            return
        clicked()
        if (checked)
            return
        checked = true
        checkedChangedByUser()
    }

    implicitWidth: circle.width + (caption.text !== "" ? caption.implicitWidth + 10 : 0)
    implicitHeight: Math.max(circle.height, caption.implicitHeight)
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: circle

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: width / 2
        border.color: "#505050"
        border.width: 2

        Rectangle {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            radius: width / 2
            visible: root.checked
            color: "#3a6ea5"
        }
    }

    Text {
        id: caption

        anchors.left: circle.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font.pixelSize: root.pixelSize
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.select()
    }
}
