import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The pill-shaped footer buttons: the icon left of the label.
ButtonStyle {
    id: buttonStyle

    property color backgroundColor: "#2b2b2b"
    property color pressedColor: "#6a6a6a"
    property color textColor: "white"

    background: Rectangle {
        implicitWidth: 158
        implicitHeight: 77
        radius: height / 2
        color: control.pressed || control.checked ? buttonStyle.pressedColor : buttonStyle.backgroundColor
        border.color: "#808080"
        border.width: 1
    }
    label: Row {
        spacing: 8

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: control.iconSource
            visible: control.iconSource !== ""
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            color: buttonStyle.textColor
            font.family: "Open Sans"
            font.pixelSize: 22
            font.bold: true
        }
    }
}
