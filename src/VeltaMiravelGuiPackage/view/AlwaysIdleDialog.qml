import QtQuick 2.15
import com.zt.dialogs 1.0

// The prompt of a card reader that stays idle until a card is presented: the price against the credit, a
// cancel button and, with simulated payment devices, buttons presenting a card.
ZTDialogBase {
    id: root

    signal cancelledByUser()

    width: mainWindow.width * 0.8
    height: mainWindow.height * 0.5
    canBeClosed: false
    showTitleBar: false

    Item {
        id: leftColumn

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width / 3

        // A payment card.
        Rectangle {
            objectName: "alwaysIdleCard"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 60
            width: 220
            height: 140
            radius: 14
            color: "#2F5D8C"

            Rectangle {
                x: 24
                y: 40
                width: 46
                height: 36
                radius: 6
                color: "#E2B33C"
            }
            Rectangle {
                x: 24
                y: 100
                width: 170
                height: 10
                radius: 5
                color: "#9DB7D1"
            }
        }

        Rectangle {
            id: cancelButton

            objectName: "alwaysIdleCancel"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            width: 250
            height: 50
            radius: 8
            color: !enabled ? "#C8C8C8" : cancelArea.pressed ? "#9B9B9B" : "#4A4A4A"

            Text {
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: guiCustomization.body2Size
                font.bold: true
                //: Cancel button title in always idle dialog
                text: qsTr("Cancel") + tr.bind
            }

            MouseArea {
                id: cancelArea

                objectName: "alwaysIdleCancelArea"
                anchors.fill: parent
                onClicked: {
                    cancelButton.enabled = false
                    root.cancelledByUser()
                }
            }

            onVisibleChanged: {
                if (visible)
                    enabled = true
            }
        }
    }

    Column {
        anchors.left: leftColumn.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 40
        spacing: 20

        Text {
            objectName: "alwaysIdleTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: guiCustomization.title2Size
            font.bold: true
            text: qsTr("No credit card detected") + tr.bind
        }

        Text {
            objectName: "alwaysIdleMessage"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: guiCustomization.body2Size
            text: qsTr("Please insert credit card") + tr.bind
        }

        Text {
            objectName: "alwaysIdlePrice"
            width: parent.width
            font.pixelSize: guiCustomization.body2Size
            textFormat: Text.StyledText
            text: qsTr("Price") + tr.bind + ": <b><font color=\""
                  + (userSelectionManager.canBuyCurrentBeverage ? "green" : "red") + "\">"
                  + userSelectionManager.currentProductPriceDisplayed + "</font></b>"
        }

        Text {
            objectName: "alwaysIdleCredit"
            width: parent.width
            font.pixelSize: guiCustomization.body2Size
            text: qsTr("Credit") + tr.bind + ": " + payment.creditString
        }

        // Presents a card on a simulated reader.
        Column {
            objectName: "alwaysIdleSimulation"
            visible: payment.simulationEnabled
            spacing: 10

            Repeater {
                model: 2

                Row {
                    id: deviceRow

                    readonly property int device: index

                    spacing: 10

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 130
                        font.pixelSize: guiCustomization.body4Size
                        text: qsTr("Cashless ") + tr.bind + deviceRow.device
                    }

                    Repeater {
                        model: 2

                        Rectangle {
                            readonly property int medium: index

                            objectName: "alwaysIdlePresent" + deviceRow.device + medium
                            width: 200
                            height: 50
                            radius: 8
                            color: presentArea.pressed ? "#9B9B9B" : "#2F5D8C"

                            Text {
                                anchors.centerIn: parent
                                color: "white"
                                font.pixelSize: guiCustomization.body4Size
                                text: qsTr("Present media ") + tr.bind + parent.medium
                            }

                            MouseArea {
                                id: presentArea

                                anchors.fill: parent
                                onClicked: payment.debug_insertKey(deviceRow.device, parent.medium)
                            }
                        }
                    }
                }
            }
        }
    }
}
