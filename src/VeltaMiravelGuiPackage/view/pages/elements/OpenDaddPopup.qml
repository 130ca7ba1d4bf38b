import QtQuick 2.15

// Asks the customer to open the delivery-area door to take the product.
Rectangle {
    id: root

    property QtObject dadd: null
    readonly property bool doorClosed: dadd !== null && dadd.isDoorClosed

    width: 700
    height: 420
    radius: 20
    color: "#e6000000"
    border.color: "white"
    border.width: 1

    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        spacing: 20

        Image {
            id: doorButton

            objectName: "openDaddButton"
            anchors.horizontalCenter: parent.horizontalCenter
            source: root.doorClosed ? "qrc:/view/images/dispensing/doorClosed.png"
                                    : "qrc:/view/images/dispensing/doorOpened.png"
            scale: doorArea.pressed ? 0.92 : 1

            MouseArea {
                id: doorArea

                anchors.fill: parent
                onClicked: {
                    if (root.dadd && root.dadd.isDoorClosed)
                        root.dadd.openDoorWithDynamicProfile()
                }
            }
        }

        Text {
            objectName: "openDaddTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("OPEN DOOR") + tr.bind
            color: root.doorClosed ? "white" : "#00ffe4"
            font.family: "Open Sans"
            font.pixelSize: 48
            font.bold: true
        }

        Text {
            objectName: "openDaddHint"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.doorClosed
            text: qsTr("Click the button to open the door") + tr.bind
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 28
        }
    }
}
