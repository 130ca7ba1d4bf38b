import QtQuick 2.15
import com.zt 1.0

// The eight filter positions of the configuration in a grid: a filter's cell edits or deletes it and drags onto
// another position to move it there; a tap on an empty position creates a filter there.
Item {
    id: root

    readonly property QtObject configuration: typeof configurationManager !== "undefined" && configurationManager
                                              && configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property int positions: 8
    readonly property int columns: 4
    readonly property real cellWidth: Math.floor((width - (columns - 1) * grid.spacing) / columns)
    readonly property real cellHeight: 300
    // A press moves that far before it drags.
    readonly property real dragThreshold: 25
    // The filter of each position, null for an empty one.
    property var cells: []
    // The cell being dragged, -1 for none.
    property int draggedIndex: -1
    readonly property alias grid: grid

    signal editFilter(QtObject filter)

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function rebuild() {
        var filters = []
        for (var position = 1; position <= positions; ++position)
            filters.push(configuration ? configuration.productAccessor.productFilterByPosition(position) : null)
        cells = filters
    }

    function create(position) {
        if (!configuration)
            return
        var created = configuration.addProductFilter(position)
        rebuild()
        if (created)
            editFilter(created)
    }

    function askDelete(filter) {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog || !filter)
            return
        deletion.filter = filter
        globalConfirmDialog.title = qsTr("Confirm deletion") + tr.bind
        globalConfirmDialog.text = qsTr("Are you sure you want to delete the filter ?") + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    // The position under a point of the grid, 0 for none.
    function positionAt(x, y) {
        for (var i = 0; i < repeater.count; ++i) {
            var cell = repeater.itemAt(i)
            if (cell && x >= cell.x && x < cell.x + cell.width && y >= cell.y && y < cell.y + cell.height)
                return i + 1
        }
        return 0
    }

    function drop(filter, x, y) {
        var target = positionAt(x, y)
        if (!configuration || !filter || target === 0 || target === filter.filterPosition)
            return
        configuration.repositionFilter(filter, target)
        rebuild()
    }

    width: parent ? parent.width : 0
    height: grid.height
    Component.onCompleted: rebuild()
    onVisibleChanged: {
        if (visible)
            rebuild()
    }

    Connections {
        target: typeof configurationManager !== "undefined" ? configurationManager : null
        ignoreUnknownSignals: true

        function onConfigurationChanged() {
            root.rebuild()
        }

        function onConfigurationReloadedPostEditor() {
            root.rebuild()
        }
    }

    QtObject {
        id: deletion

        property QtObject filter: null

        function confirmed() {
            // A refused deletion keeps the filter, as the file does.
            if (root.configuration && filter && !root.configuration.deleteProductFilter(filter)
                    && typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                serviceMenuModule.displaySaveToast(false)
            filter = null
            root.rebuild()
        }
    }

    Grid {
        id: grid

        objectName: "filtersGrid"
        columns: root.columns
        spacing: 10

        Repeater {
            id: repeater

            model: root.positions

            Item {
                id: cell

                readonly property int position: index + 1
                readonly property QtObject filter: index < root.cells.length ? root.cells[index] : null

                objectName: "filterCell_" + position
                width: root.cellWidth
                height: root.cellHeight
                opacity: root.draggedIndex === index ? 0.2 : 1

                Rectangle {
                    id: frame

                    anchors.fill: parent
                    color: "#f7f7f7"
                    border.color: "#a0a0a0"
                    opacity: cell.filter && !cell.filter.isAvailable ? 0.5 : 1

                    Image {
                        id: picture

                        objectName: "filterImage"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 10
                        width: parent.width - 20
                        height: 150
                        fillMode: Image.PreserveAspectFit
                        asynchronous: false
                        source: cell.filter ? cell.filter.image : "qrc:/com/zt/beverageseditor/gfx/plusBlueIcon.png"
                    }
                    Text {
                        objectName: "filterName"
                        anchors.top: picture.bottom
                        anchors.topMargin: 5
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        font.pixelSize: 20
                        text: cell.filter ? cell.filter.translatedName : qsTr("Add new filter") + tr.bind
                    }
                    Text {
                        objectName: "filterPosition"
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 70
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 16
                        text: qsTr("Position %1").arg(cell.position) + tr.bind
                    }
                }
                // Over the cell's drag area: the buttons take their taps.
                MouseArea {
                    id: dragArea

                    property point pressPoint
                    property bool dragging: false
                    // This press became a drag: its release is no tap.
                    property bool dragged: false

                    objectName: "filterDragArea"
                    anchors.fill: parent
                    onPressed: {
                        pressPoint = Qt.point(mouse.x, mouse.y)
                        dragging = false
                        dragged = false
                    }
                    onPositionChanged: {
                        if (!cell.filter)
                            return
                        if (!dragging && Math.abs(mouse.x - pressPoint.x) + Math.abs(mouse.y - pressPoint.y)
                                >= root.dragThreshold) {
                            dragging = true
                            dragged = true
                            root.draggedIndex = index
                            ghost.source = picture.source
                        }
                        if (dragging) {
                            var point = mapToItem(grid, mouse.x, mouse.y)
                            ghost.x = point.x - ghost.width / 2
                            ghost.y = point.y - ghost.height / 2
                        }
                    }
                    onReleased: {
                        if (dragging) {
                            var point = mapToItem(grid, mouse.x, mouse.y)
                            dragging = false
                            root.draggedIndex = -1
                            root.drop(cell.filter, point.x, point.y)
                        }
                    }
                    onCanceled: {
                        dragging = false
                        root.draggedIndex = -1
                    }
                    onClicked: {
                        if (dragged)
                            return
                        if (cell.filter)
                            root.editFilter(cell.filter)
                        else
                            root.create(cell.position)
                    }
                }
                Row {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 5
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    visible: cell.filter !== null

                    Image {
                        objectName: "filterDisplayedIcon"
                        width: 60
                        height: 60
                        visible: cell.filter !== null && cell.filter.displayed
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/com/zt/beverageseditor/gfx/displayedIcon.png"

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.toast(qsTr("Filter is currently displayed to customers") + tr.bind)
                        }
                    }
                    Image {
                        objectName: "filterEditButton"
                        width: 60
                        height: 60
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/com/zt/beverageseditor/gfx/editBlueIcon.png"

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.editFilter(cell.filter)
                        }
                    }
                    Image {
                        objectName: "filterDeleteButton"
                        width: 60
                        height: 60
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.askDelete(cell.filter)
                        }
                    }
                }
            }
        }
    }

    // The dragged filter's picture, following the finger.
    Image {
        id: ghost

        objectName: "filterDragGhost"
        width: root.cellWidth * 0.8
        height: 150
        visible: root.draggedIndex >= 0
        fillMode: Image.PreserveAspectFit
        asynchronous: false
        z: 10
    }
}
