import QtQuick 2.15

// A page-turn arrow of the paged grids.
Item {
    id: arrow

    property bool mirrored: false

    signal clicked()

    width: 110
    height: 234
    opacity: enabled ? 1 : 0.3

    Canvas {
        anchors.fill: parent
        anchors.margins: 30
        onPaint: {
            var context = getContext("2d")
            context.reset()
            context.strokeStyle = mouseArea.pressed ? "#888888" : "#4d4d4d"
            context.lineWidth = 10
            context.lineCap = "round"
            context.beginPath()
            if (arrow.mirrored) {
                context.moveTo(5, 5)
                context.lineTo(width - 5, height / 2)
                context.lineTo(5, height - 5)
            } else {
                context.moveTo(width - 5, 5)
                context.lineTo(5, height / 2)
                context.lineTo(width - 5, height - 5)
            }
            context.stroke()
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        onClicked: arrow.clicked()
    }
}
