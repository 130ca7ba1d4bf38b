import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The names and units of the nutritional entries of the canisters (the entries of one canister stand for
// all): edited in place, reordered by dragging an entry's handle onto another, deleted and added through the
// editor. Entries that are not editable are neither deleted nor moved, nor take a moved entry's place.
ZTDialogBase {
    id: root

    property QtObject canister: null
    property string buttonCancelLabel: qsTr("Cancel") + tr.bind
    property string buttonOkLabel: qsTr("Ok") + tr.bind
    readonly property int maximumEntries: 10
    readonly property int maximumTextLength: 24
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    // Bumped to read the canister's list again.
    property int revision: 0
    readonly property var entries: {
        revision
        return canister ? canister.nutritionalInformations : []
    }
    readonly property int entryCount: entries ? entries.length : 0
    // The dragged entry and the one under the pointer (-1: none).
    property int dragIndex: -1
    property int dropIndex: -1

    signal confirmed()
    signal rejected()
    signal deleted()
    signal added()

    function reload() {
        revision++
    }

    function entryAt(index) {
        return index >= 0 && index < entryCount ? entries[index] : null
    }

    function canMove(from, to) {
        var source = entryAt(from)
        var target = entryAt(to)
        return from !== to && source !== null && target !== null && source.editable && target.editable
    }

    // The row under a point of the list, -1 when none.
    function rowAt(y) {
        for (var i = 0; i < rows.count; ++i) {
            var row = rows.itemAt(i)
            if (row && y >= row.y && y < row.y + row.height)
                return i
        }
        return -1
    }

    function startDrag(index) {
        dragIndex = index
        dropIndex = -1
    }

    function dragTo(y) {
        var index = rowAt(y)
        dropIndex = index !== dragIndex ? index : -1
    }

    function endDrag() {
        var from = dragIndex
        var to = dropIndex
        dragIndex = -1
        dropIndex = -1
        if (canister && canMove(from, to)) {
            canister.moveNutritionalInfo(from, to)
            reload()
        }
    }

    function askDeletion(entry) {
        if (!entry || !entry.editable || typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        deletion.entryId = entry.id
        globalConfirmDialog.title = qsTr("Delete") + tr.bind
        globalConfirmDialog.text = qsTr("Caution, you are going to delete this information. The operation can't be undone. Do you want to confirm") + " ?" + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    function add() {
        if (!editor || entryCount >= maximumEntries)
            return
        if (editor.addNewNutritionalInformationData())
            added()
        reload()
    }

    function confirm() {
        if (canister)
            canister.createNutritionalOrder()
        confirmed()
        close()
    }

    function reject() {
        rejected()
        close()
    }

    width: parent ? Math.min(parent.width * 0.9, 900) : 800
    height: parent ? Math.min(parent.height * 0.8, 1200) : 900
    onOpened: reload()
    onCanisterChanged: reload()
    onClosed: {
        dragIndex = -1
        dropIndex = -1
    }

    // The target of the deletion question.
    QtObject {
        id: deletion

        property int entryId: -1

        function confirmed() {
            if (root.editor && root.editor.deleteNutritionalInformationData(entryId))
                root.deleted()
            root.reload()
        }
    }

    Text {
        id: heading

        anchors.top: parent.top
        width: parent.width
        text: qsTr("Change nutritional information Name and unit") + tr.bind
        font.pixelSize: 24
        font.bold: true
        wrapMode: Text.Wrap
    }

    Flickable {
        id: flick

        anchors.top: heading.bottom
        anchors.topMargin: 10
        anchors.bottom: addButton.top
        anchors.bottomMargin: 10
        width: parent.width
        contentHeight: list.height
        interactive: root.dragIndex < 0
        clip: true

        Column {
            id: list

            objectName: "nutritionEntries"
            width: parent.width
            spacing: 6

            Repeater {
                id: rows

                model: root.entries

                Rectangle {
                    id: entryRow

                    readonly property QtObject entry: modelData

                    objectName: "nutritionEntry" + index
                    width: list.width
                    height: 70
                    color: "transparent"
                    border.width: root.dragIndex === index || root.dropIndex === index ? 2 : 0
                    border.color: root.dragIndex === index ? "blue" : "red"

                    Image {
                        id: handle

                        objectName: "nutritionHandle"
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 48
                        source: "qrc:/com/zt/beverageseditor/gfx/scrollTab.png"

                        MouseArea {
                            anchors.fill: parent
                            preventStealing: true
                            onPressed: root.startDrag(index)
                            onPositionChanged: root.dragTo(mapToItem(list, mouse.x, mouse.y).y)
                            onReleased: root.endDrag()
                            onCanceled: {
                                root.dragIndex = -1
                                root.dropIndex = -1
                            }
                        }
                    }

                    NutritionTextField {
                        objectName: "nutritionName"
                        anchors.left: handle.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: (parent.width - handle.width - removal.width - 40) * 0.6
                        maximumLength: root.maximumTextLength
                        keyboardTitle: qsTr("Name") + tr.bind
                        text: entryRow.entry ? entryRow.entry.name : ""
                        onTextChangedByUser: entryRow.entry.name = text
                    }

                    NutritionTextField {
                        objectName: "nutritionUnit"
                        anchors.right: removal.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: (parent.width - handle.width - removal.width - 40) * 0.4
                        maximumLength: root.maximumTextLength
                        keyboardTitle: qsTr("Unit") + tr.bind
                        text: entryRow.entry ? entryRow.entry.unit : ""
                        onTextChangedByUser: entryRow.entry.unit = text
                    }

                    Image {
                        id: removal

                        objectName: "nutritionDelete"
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 48
                        visible: entryRow.entry !== null && entryRow.entry.editable
                        source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"

                        MouseArea {
                            anchors.fill: parent
                            enabled: removal.visible
                            onClicked: root.askDeletion(entryRow.entry)
                        }
                    }
                }
            }
        }
    }

    TechnicalButton {
        id: addButton

        objectName: "addNutritionalButton"
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: 400
        height: visible ? 60 : 0
        visible: root.entryCount < root.maximumEntries
        text: qsTr("Add Nutritional") + tr.bind
        onClicked: root.add()
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20

        TechnicalButton {
            objectName: "cancelButton"
            width: 250
            text: root.buttonCancelLabel
            onClicked: root.reject()
        }

        TechnicalButton {
            objectName: "confirmButton"
            width: 250
            text: root.buttonOkLabel
            onClicked: root.confirm()
        }
    }
}
