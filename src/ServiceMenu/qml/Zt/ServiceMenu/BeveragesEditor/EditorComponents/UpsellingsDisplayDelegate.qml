import QtQuick 2.15
import "../../Components"

// One cell of a beverage's upselling layout: the item's button image and name, "Empty Space" when there is none,
// and on the beverage's slots the "Apply to all" button. A targeted cell shrinks, the picked-up source fades.
// Presses, moves and releases on the cell are handed on in the layout's coordinates.
Item {
    id: root

    property var upsellingItem: null
    // Whether the cell stands for one of the beverage's slots (and carries "Apply to all").
    property bool isSlot: false
    property bool showFullName: true
    property bool targeted: false
    property bool dragged: false
    // The item the coordinates of the signals below are given in.
    property Item coordinatesItem: parent

    signal pickedUp(point position)
    signal movedTo(point position)
    signal dropped(point position)
    signal canceled()
    signal applyToAll()

    function itemName(item) {
        if (!item)
            return qsTr("Empty Space") + tr.bind
        if (!tr.translatedModeSelected)
            return item.name
        return root.showFullName ? item.translatedName : item.translatedJustName
    }

    width: 200
    height: 240
    scale: targeted ? 0.8 : 1
    opacity: !enabled ? 0.4 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 150
        }
    }

    Rectangle {
        id: frame

        objectName: "upsellingCellFrame"
        anchors.fill: parent
        radius: 6
        color: root.targeted ? "#d0e4f7" : "#f4f4f4"
        border.color: root.isSlot ? "#737D8C" : "#b0b0b0"
        border.width: 2
        opacity: root.dragged ? 0.2 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: 150
            }
        }

        Image {
            id: picture

            objectName: "upsellingImage"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 8
            width: parent.width - 40
            height: 100
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: root.upsellingItem && root.upsellingItem.secondImageSource !== undefined
                    ? root.upsellingItem.secondImageSource : ""
            visible: root.upsellingItem !== null
        }
        Text {
            objectName: "upsellingName"
            anchors.top: picture.bottom
            anchors.topMargin: 6
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 18
            text: root.itemName(root.upsellingItem)
        }
    }

    MouseArea {
        objectName: "upsellingCellArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: function(mouse) { root.pickedUp(mapToItem(root.coordinatesItem, mouse.x, mouse.y)) }
        onPositionChanged: function(mouse) { root.movedTo(mapToItem(root.coordinatesItem, mouse.x, mouse.y)) }
        onReleased: function(mouse) { root.dropped(mapToItem(root.coordinatesItem, mouse.x, mouse.y)) }
        onCanceled: root.canceled()
    }

    TechnicalButton {
        objectName: "applyToAllButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 20
        height: 50
        pixelSize: 18
        visible: root.isSlot
        text: qsTr("Apply to all") + tr.bind
        onClicked: root.applyToAll()
    }
}
