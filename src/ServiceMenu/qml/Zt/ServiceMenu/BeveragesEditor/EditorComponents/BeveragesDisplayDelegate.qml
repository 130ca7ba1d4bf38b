import QtQuick 2.15

// One cell of a category's product layout: the product's image and name, "Empty Space" for an empty place, and
// on Tamber the product's position in the category. A targeted cell shrinks to 80 %, the picked-up source fades.
// Presses, moves and releases on the cell are handed on in the layout's coordinates.
Item {
    id: root

    property var product: null
    // A place after the last product of the page: nothing is shown, a drop goes to the end of the list.
    property bool freePlace: false
    property bool showFullName: true
    // The offered row shows the names alone.
    property bool showImage: true
    property bool showPosition: false
    property int position: 0
    property bool targeted: false
    property bool dragged: false
    // The item the coordinates of the signals below are given in.
    property Item coordinatesItem: parent

    signal pressedAt(point position)
    signal movedTo(point position)
    signal releasedAt(point position)
    signal canceled()

    function productName(item) {
        if (!item || item.dbId === -1)
            return qsTr("Empty Space") + tr.bind
        if (!tr.translatedModeSelected)
            return item.name
        return root.showFullName ? item.translatedName : item.translatedJustName
    }

    width: 200
    height: 240
    scale: targeted ? 0.8 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 150
        }
    }

    Rectangle {
        id: frame

        objectName: "displayCellFrame"
        anchors.fill: parent
        radius: 6
        color: root.freePlace ? "transparent" : (root.targeted ? "#d0e4f7" : "#f4f4f4")
        border.color: root.freePlace ? "#c8c8c8" : "#737D8C"
        border.width: 2
        opacity: root.dragged ? 0.2 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: 150
            }
        }

        Image {
            id: picture

            objectName: "displayCellImage"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 8
            width: parent.width - 40
            height: parent.height - 90
            fillMode: Image.PreserveAspectFit
            cache: false
            asynchronous: true
            // A hidden cell holds no picture.
            source: root.showImage && root.visible && root.product && root.product.dbId !== -1 && root.product.image !== undefined
                    ? root.product.image : ""
            visible: !root.freePlace && source != ""
        }
        Text {
            objectName: "displayCellName"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 18
            visible: !root.freePlace
            text: root.productName(root.product)
        }
        Text {
            objectName: "displayCellPosition"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 6
            font.pixelSize: 18
            font.bold: true
            visible: root.showPosition && !root.freePlace
            text: root.position
        }
    }

    MouseArea {
        objectName: "displayCellArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: function(mouse) { root.pressedAt(mapToItem(root.coordinatesItem, mouse.x, mouse.y)) }
        onPositionChanged: function(mouse) { root.movedTo(mapToItem(root.coordinatesItem, mouse.x, mouse.y)) }
        onReleased: function(mouse) { root.releasedAt(mapToItem(root.coordinatesItem, mouse.x, mouse.y)) }
        onCanceled: root.canceled()
    }
}
