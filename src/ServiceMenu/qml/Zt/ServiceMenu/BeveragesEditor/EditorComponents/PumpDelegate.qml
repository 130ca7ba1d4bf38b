import QtQuick 2.15

// A pump box of the layout picture: its text on a colour that fades in from white. modified while the text
// differs from initialValue; takeInitialValue() makes the shown text the initial one.
Rectangle {
    id: root

    property string text: ""
    property color backgroundColor: "white"
    property bool isClickable: false
    property string initialValue: ""
    readonly property bool modified: text !== initialValue
    property int idx: -1

    signal clicked()

    function takeInitialValue() {
        initialValue = text
    }

    width: 150
    height: 80
    color: "white"
    border.color: "black"
    border.width: isClickable ? 3 : 1

    Behavior on color {
        ColorAnimation {
            from: "white"
            duration: 600
        }
    }

    // The colour comes in from white, and again on every change.
    Component.onCompleted: color = Qt.binding(function() { return root.backgroundColor })

    Text {
        objectName: "pumpText"
        anchors.fill: parent
        anchors.margins: 4
        text: root.text
        color: "black"
        font.pixelSize: 18
        font.bold: root.modified
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        objectName: "pumpArea"
        anchors.fill: parent
        enabled: root.isClickable
        onClicked: root.clicked()
    }
}
