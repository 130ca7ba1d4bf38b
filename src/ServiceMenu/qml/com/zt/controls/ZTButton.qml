import QtQuick 2.15

// A push button with a text and an optional icon; checkable when asked.
Rectangle {
    id: root

    property string text: ""
    property url iconSource: ""
    property alias label: buttonText
    property alias icon: iconImage
    property bool checkable: false
    property bool checked: false
    readonly property alias pressed: mouse.pressed
    property int pixelSize: 24
    property color textColor: "white"
    property color normalColor: "#3a6ea5"
    property color pressedColor: "#25507d"
    property color checkedColor: "#f29400"
    property color disabledColor: "#9a9a9a"
    // Moves the icon and text down (or up) from the button's centre, for buttons with labels of their own.
    property real contentVerticalOffset: 0

    signal clicked()
    signal pressAndHold()

    implicitWidth: Math.max(120, buttonText.implicitWidth + (iconImage.visible ? iconImage.width + 10 : 0) + 30)
    implicitHeight: 60
    radius: 6
    color: !enabled ? disabledColor : (mouse.pressed ? pressedColor : (checked ? checkedColor : normalColor))
    border.color: Qt.darker(color, 1.3)
    border.width: 1

    Row {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: root.contentVerticalOffset
        spacing: 10

        Image {
            id: iconImage

            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconSource != ""
            source: root.iconSource
            height: Math.min(sourceSize.height, root.height - 10)
            fillMode: Image.PreserveAspectFit
        }

        Text {
            id: buttonText

            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.textColor
            font.pixelSize: root.pixelSize
            elide: Text.ElideRight
            width: Math.min(implicitWidth, root.width - 20 - (iconImage.visible ? iconImage.width + 10 : 0))
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        onClicked: {
            if (root.checkable)
                root.checked = !root.checked
            root.clicked()
        }
        onPressAndHold: root.pressAndHold()
    }
}
