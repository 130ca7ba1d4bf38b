import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The number of cups of a jug: a slider from the beverage's minimum to its maximum number of cycles. OK makes
// the selection a jug of that many cups; CANCEL makes it a single cup again.
Item {
    id: root

    property QtObject beverage: null
    readonly property alias slider: cupsSlider
    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""

    signal accepted()
    signal cancelled()

    function show() {
        cupsSlider.value = beverage ? beverage.currentNumberOfCycles : 1
        visible = true
    }

    function cancel() {
        visible = false
        cupsSlider.value = beverage ? beverage.currentNumberOfCycles : 1
        userSelectionManager.isJugBeverage = false
        if (beverage)
            beverage.jugActivated = false
        cancelled()
    }

    function accept() {
        visible = false
        userSelectionManager.isJugBeverage = true
        if (beverage) {
            beverage.jugActivated = true
            beverage.currentNumberOfCycles = Math.round(cupsSlider.value)
        }
        accepted()
    }

    objectName: "jugPopup"
    visible: false
    anchors.fill: parent

    // Touches stay in the pop-up.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.6
    }

    Rectangle {
        id: panel

        anchors.centerIn: parent
        width: 900
        height: 520
        radius: 30
        color: "#202020"
        border.color: "#68C808"
        border.width: 2

        Text {
            objectName: "jugPopupTitle"
            anchors.top: parent.top
            anchors.topMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 80
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Choose the number of cup to be dispensed") + root.bind
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 40
        }

        Slider {
            id: cupsSlider

            objectName: "jugSlider"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 250
            width: 760
            minimumValue: root.beverage ? root.beverage.minNumberOfCycles : 1
            maximumValue: root.beverage ? Math.max(root.beverage.maxNumberOfCycles, minimumValue) : 1
            stepSize: 1
            tickmarksEnabled: true
            updateValueWhileDragging: true

            Text {
                objectName: "jugSliderValue"
                x: (cupsSlider.value - cupsSlider.minimumValue)
                   / Math.max(1, cupsSlider.maximumValue - cupsSlider.minimumValue) * (cupsSlider.width - 40) + 20
                   - width / 2
                y: -height - 10
                text: Math.round(cupsSlider.value)
                color: "#68C808"
                font.family: "Open Sans"
                font.pixelSize: 37
                font.bold: true
            }
        }

        Rectangle {
            id: cancelButton

            objectName: "jugCancelButton"
            anchors.left: parent.left
            anchors.leftMargin: 60
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            width: 265
            height: 100
            radius: 20
            color: cancelArea.pressed ? "#555555" : "#3a3a3a"

            Text {
                anchors.centerIn: parent
                text: qsTr("CANCEL") + root.bind
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 34
                font.bold: true
            }

            MouseArea {
                id: cancelArea

                anchors.fill: parent
                onClicked: root.cancel()
            }
        }

        Rectangle {
            id: okButton

            objectName: "jugOkButton"
            anchors.right: parent.right
            anchors.rightMargin: 60
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            width: 157
            height: 100
            radius: 20
            color: okArea.pressed ? "#4e9a06" : "#68C808"

            Text {
                anchors.centerIn: parent
                text: qsTr("OK") + root.bind
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 34
                font.bold: true
            }

            MouseArea {
                id: okArea

                anchors.fill: parent
                onClicked: root.accept()
            }
        }
    }
}
