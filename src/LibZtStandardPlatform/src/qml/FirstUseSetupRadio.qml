import QtQuick 2.15

// One choice of a first-use selection: a round box and its text.
Item {
    id: radio

    property string text
    property bool checked: false
    property real fontFactor: 1
    readonly property QtObject layout: window.appLayout

    signal clicked

    width: parent ? parent.width : 400
    height: Math.max(box.height, label.implicitHeight) + 10

    Rectangle {
        id: box

        anchors.verticalCenter: parent.verticalCenter
        width: radio.layout ? radio.layout.firstUseRadioWidth : 30
        height: radio.layout ? radio.layout.firstUseRadioHeight : 30
        radius: width / 2
        color: "white"
        border.color: "#404040"
        border.width: 2

        Rectangle {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            radius: width / 2
            color: "#303030"
            visible: radio.checked
        }
    }

    Text {
        id: label

        anchors.left: box.right
        anchors.leftMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font.pixelSize: 26 * radio.fontFactor
        text: radio.text
    }

    MouseArea {
        anchors.fill: parent
        onClicked: radio.clicked()
    }
}
