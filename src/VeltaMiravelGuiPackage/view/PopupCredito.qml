import QtQuick 2.15

// The credit prompt over the page: the customer inserts credit or closes it, which cancels the vend.
Item {
    id: root

    signal cancelledByUser()

    anchors.fill: parent
    visible: false

    Rectangle {
        objectName: "creditPopupShade"
        anchors.fill: parent
        color: "black"
        opacity: 0.6
    }

    // The page below takes no taps while the prompt shows.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: panel

        objectName: "creditPopupPanel"
        anchors.centerIn: parent
        width: 760
        height: 560
        radius: 30
        color: "white"
        border.color: "#D0D0D0"
        border.width: 2

        Item {
            id: coins

            objectName: "creditPopupCoins"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 90
            width: 220
            height: 150

            Repeater {
                model: 3

                Rectangle {
                    x: index * 50
                    y: 30 - index * 15
                    width: 120
                    height: 120
                    radius: 60
                    color: index === 1 ? "#E2B33C" : "#D4A02A"
                    border.color: "#A87A14"
                    border.width: 6

                    Rectangle {
                        anchors.centerIn: parent
                        width: 70
                        height: 70
                        radius: 35
                        color: "transparent"
                        border.color: "#A87A14"
                        border.width: 3
                    }
                }
            }
        }

        Rectangle {
            id: separator

            objectName: "creditPopupSeparator"
            anchors.top: coins.bottom
            anchors.topMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 120
            height: 2
            color: "#C8C8C8"
        }

        Text {
            objectName: "creditPopupText"
            anchors.top: separator.bottom
            anchors.topMargin: 40
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: guiCustomization.title2Size
            font.bold: true
            color: "black"
            text: (payment.tokenVend ? qsTr("discard token and insert credit") : qsTr("insert credit")) + tr.bind
        }

        Rectangle {
            objectName: "creditPopupClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 20
            width: 80
            height: 80
            radius: 40
            color: closeArea.pressed ? "#9B9B9B" : "#4A4A4A"

            Rectangle {
                anchors.centerIn: parent
                width: 44
                height: 6
                radius: 3
                rotation: 45
                color: "white"
            }
            Rectangle {
                anchors.centerIn: parent
                width: 44
                height: 6
                radius: 3
                rotation: -45
                color: "white"
            }

            MouseArea {
                id: closeArea

                objectName: "creditPopupCloseArea"
                anchors.fill: parent
                onClicked: root.cancelledByUser()
            }
        }
    }
}
