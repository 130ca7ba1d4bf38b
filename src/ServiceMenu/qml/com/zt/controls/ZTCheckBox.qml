import QtQuick 2.15

// A check box with its text; a user's tap toggles it unless it is read-only.
Item {
    id: root

    property bool checked: initialValue
    property bool initialValue: false
    property bool indeterminate: false
    property bool isOnlyRead: false
    property string text: ""
    property int pixelSize: 24
    readonly property bool modified: checked !== initialValue

    signal clicked()
    signal checkedChangedByUser()

    function reset() {
        checked = Qt.binding(function() { return root.initialValue })
    }

    // A user's tap: the same as a click on the box.
    function toggle() {
        if (isOnlyRead || !enabled)
            return
        indeterminate = false
        checked = !checked
        clicked()
        checkedChangedByUser()
    }

    implicitWidth: box.width + (caption.text !== "" ? caption.implicitWidth + 10 : 0)
    implicitHeight: Math.max(box.height, caption.implicitHeight)
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: box

        objectName: "checkBoxBox"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 4
        border.color: "#505050"
        border.width: 2
        color: root.isOnlyRead ? "#e0e0e0" : "white"

        Rectangle {
            anchors.centerIn: parent
            width: root.indeterminate ? parent.width - 16 : parent.width - 12
            height: root.indeterminate ? 6 : parent.height - 12
            radius: 2
            visible: root.checked || root.indeterminate
            color: "#3a6ea5"
        }
    }

    Text {
        id: caption

        anchors.left: box.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font.pixelSize: root.pixelSize
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.toggle()
    }
}
