import QtQuick 2.15

// One outlet of the wizard's ingredient page: its caption (not on small layouts) over its tiles, framed.
Column {
    id: root

    property string caption: ""
    property bool showCaption: true
    // The width the tiles may take inside the frame.
    readonly property real tilesWidth: width - 20
    default property alias tiles: tileColumn.data

    spacing: 8

    Text {
        objectName: root.objectName + "Caption"
        visible: root.showCaption
        text: root.caption
        font.pixelSize: 22
        font.bold: true
    }

    Rectangle {
        width: root.width
        height: tileColumn.height + 20
        radius: 8
        color: "transparent"
        border.color: "#808080"
        border.width: 2

        Column {
            id: tileColumn

            x: 10
            y: 10
            width: root.tilesWidth
            spacing: 10
        }
    }
}
