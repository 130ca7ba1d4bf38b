import QtQuick 2.15

// A rounded button with an icon and a label.
Rectangle {
    id: button

    property alias text: label.text
    property alias textColor: label.color
    property alias fontSize: label.font.pixelSize
    property alias iconSource: icon.source
    property color normalColor: "#1f1f1f"
    property color pressedColor: "#5a5a5a"
    // Disabled after its first click.
    property bool singleShot: false
    readonly property alias pressed: area.pressed

    signal clicked()

    width: 200
    height: 75
    radius: height / 2
    color: area.pressed ? pressedColor : normalColor
    opacity: enabled ? 1 : 0.3

    Behavior on color { DefaultColorAnimation {} }
    Behavior on opacity { NumberAnimation { duration: 100 } }

    Row {
        anchors.centerIn: parent
        spacing: icon.status === Image.Ready ? 10 : 0

        Image {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            visible: status === Image.Ready
            fillMode: Image.PreserveAspectFit
        }
        VMText {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.NoWrap
        }
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: {
            if (button.singleShot)
                button.enabled = false
            button.clicked()
        }
    }
}
