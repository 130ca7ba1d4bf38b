import QtQuick 2.15

// Over the header: the three keyboard actions as tall buttons.
Rectangle {
    id: bar

    property bool shown: false
    // The actions' texts (the shortcut letter after "&") and the object names of their buttons.
    property var texts: []
    property var names: []

    signal triggered(int index)

    function toggle() { shown = !shown }

    width: 1080
    height: 240
    color: Qt.rgba(0, 0, 0, 0.5)
    y: shown ? 0 : -height
    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutQuart } }
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuart } }

    Row {
        anchors.centerIn: parent
        spacing: 40

        Repeater {
            model: bar.texts

            Rectangle {
                objectName: bar.names[index] !== undefined ? bar.names[index] : ""
                width: 60
                height: 220
                radius: 8
                color: area.pressed ? "#607d8b" : "#37474f"

                Text {
                    anchors.centerIn: parent
                    rotation: -90
                    textFormat: Text.StyledText
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 20
                    // The shortcut letter in bold.
                    text: modelData.replace(/&(.)/, "<b><font color=\"#a2d701\">$1</font></b>")
                }
                MouseArea {
                    id: area

                    anchors.fill: parent
                    onClicked: bar.triggered(index)
                }
            }
        }
    }
}
