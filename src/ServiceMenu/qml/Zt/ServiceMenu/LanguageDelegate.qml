import QtQuick 2.15

// A language of the language page: its flag and its name. While it is picked up the cell shows a highlight and
// a faded flag; a drop target under the finger is outlined.
Item {
    id: root

    property var language: null
    property bool dragged: false
    property bool isCurrent: false
    // Hides the flag for a moment (the refused drop's blinking).
    property bool flagHidden: false

    width: 120
    height: 110

    Rectangle {
        objectName: "languageHighlight"
        anchors.fill: parent
        radius: 6
        color: root.dragged ? "#d0e4f7" : "transparent"
        border.color: root.isCurrent ? "#f29400" : "transparent"
        border.width: 3
    }
    Image {
        id: flag

        objectName: "languageFlag"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 6
        width: 80
        height: 56
        fillMode: Image.PreserveAspectFit
        source: root.language ? root.language.sourceImg : ""
        opacity: root.dragged ? 0.2 : 1
        visible: !root.flagHidden
    }
    Text {
        objectName: "languageName"
        anchors.top: flag.bottom
        anchors.topMargin: 4
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.pixelSize: 18
        text: root.language ? root.language.name : ""
        visible: !root.flagHidden
    }
}
