import QtQuick 2.15

// The bubble over a tapped step of the timeline: "Edit" opens the step's page, "Remove" asks to remove it.
Image {
    id: root

    signal edit()
    signal remove()

    width: 240
    height: 124
    source: "qrc:/com/zt/beverageseditor/gfx/timeline_bubble.png"

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 20
        spacing: 20

        Rectangle {
            objectName: "timelineBubbleEdit"
            width: 90
            height: 60
            radius: 8
            color: "#1565c0"

            Text {
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 22
                text: qsTr("Edit") + tr.bind
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.edit()
            }
        }
        Rectangle {
            objectName: "timelineBubbleRemove"
            width: 90
            height: 60
            radius: 8
            color: "#c62828"

            Text {
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 22
                text: qsTr("Remove") + tr.bind
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.remove()
            }
        }
    }
}
