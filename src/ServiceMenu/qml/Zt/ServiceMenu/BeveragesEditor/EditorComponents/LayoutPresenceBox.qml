import QtQuick 2.15

// A grey box of a layout page telling whether a part is fitted ("Present" or "Not Present") under its label; a tap
// emits clicked. The box, its state text and its tap area are named after `name` ("<name>Box", "<name>State",
// "<name>Area").
Rectangle {
    id: box

    property string name: ""
    property string label: ""
    property bool present: false
    // Whether a tap reaches clicked.
    property bool tappable: true

    signal clicked()

    objectName: name + "Box"
    width: 130
    height: 110
    color: "#d9d9d9"
    border.color: "black"
    border.width: 3

    Column {
        anchors.centerIn: parent
        width: parent.width - 8

        Text {
            width: parent.width
            text: box.label
            font.pixelSize: 16
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: box.name + "State"
            width: parent.width
            text: box.present ? qsTr("Present") + tr.bind : qsTr("Not Present") + tr.bind
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
        }
    }

    MouseArea {
        objectName: box.name + "Area"
        anchors.fill: parent
        enabled: box.tappable
        onClicked: box.clicked()
    }
}
