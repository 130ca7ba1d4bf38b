import QtQuick 2.15
import com.zt.controls 1.0

// One playlist row: its name (a touch renames it), the random switch, the add-media, duplicate and delete
// buttons, and the strip of its media tiles. A tile pressed and held is moved before or after the tile it is
// dropped on.
Item {
    id: root

    property QtObject playlist: null
    readonly property var medias: playlist ? playlist.playlistMedias : []
    // The tile being moved, -1 when none.
    property int dragIndex: -1

    signal renameRequested()
    signal addMediaRequested()
    signal duplicateRequested()
    signal deleteRequested()
    signal mediaTouched(QtObject media)

    // The place the tile from "from" takes when dropped on the tile "target" (on its right half when "after"):
    // before or after it, counting the tile's own place it leaves.
    function destination(from, target, after) {
        if (after)
            return from < target ? target : target + 1
        return from < target ? target - 1 : target
    }

    function stripPoint(tile, x, y) {
        return tile.mapToItem(strip.contentItem, x, y)
    }

    function startDrag(index, tile, x, y) {
        dragIndex = index
        ghost.media = tile.media
        moveGhost(tile, x, y)
        ghost.visible = true
    }

    function moveGhost(tile, x, y) {
        var point = tile.mapToItem(root, x, y)
        ghost.x = point.x - ghost.width / 2
        ghost.y = point.y - ghost.height / 2
    }

    function drop(tile, x, y) {
        var from = dragIndex
        endDrag()
        if (!playlist || from < 0)
            return
        var point = stripPoint(tile, x, y)
        var target = strip.indexAt(point.x, point.y)
        if (target < 0 || target === from)
            return
        var targetItem = strip.itemAtIndex(target)
        var after = targetItem !== null && point.x - targetItem.x >= targetItem.width / 2
        var to = destination(from, target, after)
        if (to !== from)
            playlist.moveMedia(from, Math.max(0, Math.min(to, strip.count - 1)))
    }

    function endDrag() {
        dragIndex = -1
        ghost.visible = false
        ghost.media = null
    }

    width: parent ? parent.width : 0
    height: header.height + strip.height + 20

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#c0c0c0"
        radius: 6
    }

    Row {
        id: header

        x: 10
        y: 5
        height: 60
        spacing: 15

        Rectangle {
            objectName: "playlistName"
            width: Math.max(200, root.width - 520)
            height: parent.height
            radius: 4
            border.color: "#808080"

            Text {
                anchors.fill: parent
                anchors.leftMargin: 10
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: root.playlist ? root.playlist.name : ""
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.renameRequested()
            }
        }
        ZTCheckBox {
            objectName: "playlistRandom"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Random") + tr.bind
            checked: root.playlist !== null && root.playlist.isRandom
            onCheckedChangedByUser: root.playlist.isRandom = checked
        }
        ZTImageButton {
            objectName: "playlistAddMedia"
            width: 60
            height: 60
            source: "qrc:/com/zt/beverageseditor/gfx/plusBlueIcon.png"
            onClicked: root.addMediaRequested()
        }
        ZTImageButton {
            objectName: "playlistDuplicate"
            width: 60
            height: 60
            source: "qrc:/com/zt/beverageseditor/gfx/duplicateBlueIcon.png"
            onClicked: root.duplicateRequested()
        }
        ZTImageButton {
            objectName: "playlistDelete"
            width: 60
            height: 60
            source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"
            onClicked: root.deleteRequested()
        }
    }

    ListView {
        id: strip

        objectName: "mediaStrip"
        anchors.top: header.bottom
        anchors.topMargin: 10
        x: 10
        width: root.width - 20
        height: 170
        orientation: ListView.Horizontal
        clip: true
        interactive: root.dragIndex < 0
        model: root.medias

        delegate: MediaDelegate {
            id: tile

            objectName: "mediaTile" + index
            media: modelData
            moving: index === root.dragIndex
            onTouched: root.mediaTouched(modelData)
            onHeld: root.startDrag(index, tile, x, y)
            onMoved: root.moveGhost(tile, x, y)
            onDropped: root.drop(tile, x, y)
            onDropCancelled: root.endDrag()
        }
    }

    // The moved tile's picture under the finger.
    MediaDelegate {
        id: ghost

        objectName: "mediaGhost"
        visible: false
        opacity: 0.6
        enabled: false
        z: 10
    }
}
