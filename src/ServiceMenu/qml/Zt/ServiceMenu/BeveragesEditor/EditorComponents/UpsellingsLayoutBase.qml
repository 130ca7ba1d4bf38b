import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The selected beverage's upselling slots, laid out as a grid of cells, above the row of the upselling items that
// may be offered. Items are placed by dragging them from the row or from another slot onto a slot, and taken away
// by dragging them back onto the row or by dropping "Empty Space" on them. The layout of a machine model gives
// the cells' slots and the kind of item each one accepts; the beverage is saved with the editor's beverage save.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    property var currentBeverage: editor ? editor.selectedBeverage : null
    property string beverageNameString: {
        var name = ""
        if (currentBeverage)
            name = tr.translatedModeSelected ? currentBeverage.translatedName : currentBeverage.name
        return name !== "" ? name : qsTr("Beverage") + tr.bind
    }
    readonly property var availableUpsellingModel: editor ? editor.upsellingProducts : null
    readonly property var beverageUpsellingModel: currentBeverage ? currentBeverage.upsellingList : null
    property bool pageModified: editor ? !editor.isDisplayNotEdited : false

    // The model's layout: the slot of each cell (-1: no slot, the cell is hidden), the kind of item each cell
    // accepts ("any", "syrup", "ctg" or "lid"), the grid's columns and the headings of its rows.
    property var cellSlots: []
    property var cellKinds: []
    property int columns: 3
    property var rowHeadings: []
    // Whether an empty slot may be picked up (it then empties the slot it is dropped on).
    property bool emptySlotsPickable: false
    property int cellWidth: 200
    property int cellHeight: 240
    property int spacing: 20

    // The drag under way: the picked item (null for an empty slot or "Empty Space"), its slot (-1 from the offered
    // row), and the accepting cell under the finger.
    property bool dragging: false
    property var picked: null
    property int pickedSlot: -1
    property int pickedCell: -1
    property int pickedOffer: -1
    property int targetCell: -1
    property point dragPosition: Qt.point(0, 0)
    // The slot and item "Apply to all" is about to give every beverage.
    property int applySlot: -1
    property var applyItem: null

    // The offered row: "Empty Space" first, then every stored and valid upselling item.
    readonly property var offeredItems: {
        var items = [null]
        var model = availableUpsellingModel
        if (!model)
            return items
        for (var i = 0; i < model.size; ++i) {
            var item = model.get(i)
            if (item && !item.isFake && item.isValid)
                items.push(item)
        }
        return items
    }
    readonly property int offersPerPage: Math.max(1, Math.floor((offeredArea.width + spacing) / (cellWidth + spacing)))
    readonly property int offerPages: Math.max(1, Math.ceil(offeredItems.length / offersPerPage))
    property int offerPage: 0

    signal goBack()

    function slotItem(slot) {
        var list = currentBeverage ? currentBeverage.upsellingList : null
        return list && slot >= 0 && slot < list.length ? list[slot] : null
    }

    function itemKind(item) {
        if (!item)
            return ""
        if (item.type === AbstractUpsellingItem.Syrup)
            return "syrup"
        if (item.type === AbstractUpsellingItem.CTG)
            return item.isCTGLid ? "lid" : "ctg"
        return ""
    }

    // Whether the cell takes what is dragged now (with nothing dragged, every cell with a slot).
    function accepts(cell) {
        if (cell < 0 || cell >= cellSlots.length || cellSlots[cell] < 0)
            return false
        var kind = cellKinds.length > cell ? cellKinds[cell] : "any"
        if (!dragging || !picked || kind === "any")
            return true
        return kind === itemKind(picked)
    }

    function cellAt(position) {
        for (var cell = 0; cell < cellRepeater.count; ++cell) {
            var item = cellRepeater.itemAt(cell)
            if (!item || !item.visible)
                continue
            var local = item.mapFromItem(root, position.x, position.y)
            if (item.contains(local))
                return cell
        }
        return -1
    }

    function onOfferedRow(position) {
        var local = offeredArea.mapFromItem(root, position.x, position.y)
        return offeredArea.contains(local)
    }

    function pickUpSlot(cell, position) {
        var slot = cellSlots[cell]
        var item = slotItem(slot)
        if (!item && !emptySlotsPickable)
            return
        picked = item
        pickedSlot = slot
        pickedCell = cell
        pickedOffer = -1
        startDrag(position)
    }

    function pickUpOffer(offer, position) {
        if (offer < 0 || offer >= offeredItems.length)
            return
        picked = offeredItems[offer]
        pickedSlot = -1
        pickedCell = -1
        pickedOffer = offer
        startDrag(position)
    }

    function startDrag(position) {
        dragPosition = position
        dragging = true
        targetCell = -1
    }

    function dragTo(position) {
        if (!dragging)
            return
        dragPosition = position
        var cell = cellAt(position)
        targetCell = accepts(cell) ? cell : -1
    }

    function dropAt(position) {
        if (!dragging)
            return
        var beverage = currentBeverage
        var cell = cellAt(position)
        if (beverage && accepts(cell)) {
            var target = cellSlots[cell]
            if (pickedSlot < 0 || target !== pickedSlot) {
                if (picked) {
                    if (pickedSlot >= 0)
                        beverage.deleteUpsellingItem(pickedSlot)
                    beverage.addUpsellingItem(picked, target)
                } else {
                    beverage.deleteUpsellingItem(target)
                }
            }
        } else if (beverage && cell < 0 && pickedSlot >= 0 && picked && onOfferedRow(position)) {
            beverage.deleteUpsellingItem(pickedSlot)
        }
        endDrag()
    }

    function endDrag() {
        dragging = false
        picked = null
        pickedSlot = -1
        pickedCell = -1
        pickedOffer = -1
        targetCell = -1
    }

    function applyToAll(slot) {
        if (!editor)
            return
        applySlot = slot
        applyItem = slotItem(slot)
        if (typeof globalPleaseWaitDialog !== "undefined")
            globalPleaseWaitDialog.show()
        applyTimer.restart()
    }

    function save() {
        var module = typeof guiManager !== "undefined" && guiManager ? guiManager.serviceMenuModule : null
        var saved = editor !== null && currentBeverage !== null && editor.saveCurrentProduct(Product.BeverageType)
        if (module)
            module.displaySaveToast(saved)
        if (saved)
            goBack()
        return saved
    }

    width: parent ? parent.width : 0
    height: visible ? implicitHeight : 0
    implicitHeight: content.implicitHeight + 40
    onOfferPagesChanged: offerPage = Math.min(offerPage, offerPages - 1)

    Rectangle {
        objectName: "upsellingLayoutBackground"
        anchors.fill: parent
        color: typeof techStyle !== "undefined" && techStyle && techStyle.lightColor1 !== undefined
               ? techStyle.lightColor1 : "white"
    }

    Timer {
        id: applyTimer

        interval: 10
        onTriggered: {
            var applied = root.editor !== null
                    && root.editor.applyUpsellingtoAllBeverages(root.applySlot, root.applyItem)
            root.applySlot = -1
            root.applyItem = null
            if (typeof globalPleaseWaitDialog !== "undefined")
                globalPleaseWaitDialog.close()
            var module = typeof guiManager !== "undefined" && guiManager ? guiManager.serviceMenuModule : null
            if (!applied && module)
                module.displaySaveToast(false)
        }
    }

    Column {
        id: content

        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        spacing: 30

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.spacing

            Column {
                objectName: "upsellingRowHeadings"
                visible: root.rowHeadings.length > 0
                spacing: root.spacing

                Repeater {
                    model: root.rowHeadings

                    Item {
                        width: 100
                        height: root.cellHeight

                        Text {
                            objectName: "upsellingRowHeading" + index
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            font.pixelSize: 22
                            font.bold: true
                            text: modelData
                        }
                    }
                }
            }
            Item {
                id: grid

                objectName: "upsellingSlots"
                width: root.columns * root.cellWidth + (root.columns - 1) * root.spacing
                height: Math.ceil(root.cellSlots.length / root.columns) * (root.cellHeight + root.spacing)
                        - root.spacing

                Repeater {
                    id: cellRepeater

                    model: root.cellSlots.length

                    UpsellingsDisplayDelegate {
                        readonly property int slot: root.cellSlots[index]

                        objectName: "upsellingCell" + index
                        x: (index % root.columns) * (root.cellWidth + root.spacing)
                        y: Math.floor(index / root.columns) * (root.cellHeight + root.spacing)
                        width: root.cellWidth
                        height: root.cellHeight
                        visible: slot >= 0
                        enabled: !root.dragging || root.accepts(index) || root.pickedCell === index
                        isSlot: true
                        coordinatesItem: root
                        upsellingItem: root.slotItem(slot)
                        targeted: root.targetCell === index
                        dragged: root.dragging && root.pickedCell === index
                        onPickedUp: root.pickUpSlot(index, position)
                        onMovedTo: root.dragTo(position)
                        onDropped: root.dropAt(position)
                        onCanceled: root.endDrag()
                        onApplyToAll: root.applyToAll(slot)
                    }
                }
            }
        }

        Text {
            objectName: "upsellingsAvailableTitle"
            width: parent.width
            font.pixelSize: 24
            text: qsTr("Upsellings available for display") + tr.bind
        }

        Row {
            width: parent.width
            spacing: 10

            TechnicalButton {
                objectName: "previousUpsellings"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                implicitWidth: 60
                text: "<"
                enabled: root.offerPage > 0
                onClicked: root.offerPage = root.offerPage - 1
            }
            Item {
                id: offeredArea

                objectName: "upsellingsAvailable"
                width: parent.width - 140
                height: root.cellHeight

                Row {
                    objectName: "upsellingsAvailableCells"
                    spacing: root.spacing

                    Repeater {
                        model: Math.max(0, Math.min(root.offersPerPage,
                                                    root.offeredItems.length - root.offerPage * root.offersPerPage))

                        UpsellingsDisplayDelegate {
                            readonly property int offer: root.offerPage * root.offersPerPage + index

                            objectName: "upsellingOffer" + offer
                            width: root.cellWidth
                            height: root.cellHeight
                            coordinatesItem: root
                            upsellingItem: root.offeredItems[offer] !== undefined ? root.offeredItems[offer] : null
                            dragged: root.dragging && root.pickedOffer === offer
                            onPickedUp: root.pickUpOffer(offer, position)
                            onMovedTo: root.dragTo(position)
                            onDropped: root.dropAt(position)
                            onCanceled: root.endDrag()
                        }
                    }
                }
            }
            TechnicalButton {
                objectName: "nextUpsellings"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                implicitWidth: 60
                text: ">"
                enabled: root.offerPage < root.offerPages - 1
                onClicked: root.offerPage = root.offerPage + 1
            }
        }
    }

    // The picked-up item under the finger.
    UpsellingsDisplayDelegate {
        objectName: "draggedUpselling"
        z: 10
        x: root.dragPosition.x - width / 2
        y: root.dragPosition.y - height / 2
        width: root.cellWidth
        height: root.cellHeight
        visible: root.dragging
        enabled: false
        opacity: 0.8
        upsellingItem: root.picked
    }
}
