import QtQuick 2.15

// The page dots: one per page and a highlighted dot that follows the scroll position, smaller between two pages.
Item {
    id: indicator

    property int pageCount: 0
    // The scroll position in pages (1.5 is half-way from the second page to the third).
    property real position: 0
    readonly property int dotSize: 24
    readonly property int dotSpacing: 18
    readonly property real fraction: position - Math.floor(position)

    objectName: "pageIndicator"
    width: pageCount > 0 ? pageCount * dotSize + (pageCount - 1) * dotSpacing : 0
    height: dotSize

    Row {
        spacing: indicator.dotSpacing

        Repeater {
            model: indicator.pageCount

            Rectangle {
                objectName: "pageDot"
                width: indicator.dotSize
                height: indicator.dotSize
                radius: width / 2
                color: "#c8c8c8"
            }
        }
    }

    Rectangle {
        objectName: "pageDotHighlight"
        readonly property real size: indicator.dotSize * (1 - 0.5 * Math.sin(indicator.fraction * Math.PI))

        x: indicator.position * (indicator.dotSize + indicator.dotSpacing) + (indicator.dotSize - size) / 2
        anchors.verticalCenter: parent.verticalCenter
        width: size
        height: size
        radius: size / 2
        color: "#4d4d4d"
        visible: indicator.pageCount > 0
    }
}
