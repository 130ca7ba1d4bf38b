import QtQuick 2.15

// Shows the machine's door state and toggles it when clicked, for machines without a door switch at hand.
Rectangle {
    id: simulator

    readonly property bool opened: machine ? machine.doorOpened : false

    objectName: "doorStateSimulator"
    width: texts.width + 20
    height: texts.height + 10
    color: "white"

    Row {
        id: texts

        anchors.centerIn: parent

        Text {
            font.pixelSize: 20
            color: "black"
            text: qsTr("( DOOR: ") + tr.bind
        }

        Text {
            objectName: "doorState"
            font.pixelSize: 20
            color: simulator.opened ? "green" : "red"
            text: (simulator.opened ? qsTr("Opened") : qsTr("Closed")) + tr.bind
        }

        Text {
            font.pixelSize: 20
            color: "black"
            text: " )"
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: machine.setDoorOpened(!machine.doorOpened)
    }
}
