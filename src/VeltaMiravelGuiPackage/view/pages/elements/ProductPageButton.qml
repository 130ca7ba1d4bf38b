import QtQuick 2.15

// The page's CANCEL and CONFIRM: 399 x 100, with its pressed-once picture once CONFIRM was pressed.
Item {
    id: root

    property string text: ""
    property bool pressedOnce: false
    readonly property alias pressed: area.pressed

    signal clicked()

    width: 399
    height: 100
    opacity: enabled ? 1 : 0.3

    Image {
        anchors.fill: parent
        source: "qrc:/view/images/product/" + (root.pressedOnce || area.pressed ? "button_pressed_once" : "button")
                + ".png"
    }

    Text {
        objectName: "buttonText"
        anchors.centerIn: parent
        text: root.text
        color: "white"
        font.family: "Open Sans"
        font.pixelSize: 36
        font.bold: true
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.clicked()
    }
}
