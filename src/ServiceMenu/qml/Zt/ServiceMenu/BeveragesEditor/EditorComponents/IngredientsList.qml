import QtQuick 2.15
import com.zt 1.0

// The ingredients (the editor's canister products) under the row for a new one; each row edits, duplicates or
// deletes its ingredient through the editor and tells the page through select (the row), then edit.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    property var model: editor ? editor.canisterProducts : null
    property real listHeight: 800
    readonly property alias view: listView

    signal select(int row)
    signal editIngredient()
    signal deleted(bool done)

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function editRow(row) {
        select(row)
        toast(qsTr("Editing ingredient") + tr.bind)
        editIngredient()
    }

    function duplicateRow(row) {
        select(row)
        if (!editor || !editor.duplicateSelectedCanisterProduct())
            return
        toast(qsTr("Ingredient duplicated") + tr.bind)
        editIngredient()
    }

    function askDelete(row) {
        select(row)
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Confirm delete") + tr.bind
        globalConfirmDialog.text = qsTr("This ingredient may be used in other configurations. Are you sure to delete this ingredient ?") + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    width: parent ? parent.width : 0

    QtObject {
        id: deletion

        function confirmed() {
            var done = root.editor !== null && root.editor.deleteSelectedCanisterProduct()
            root.toast(done ? qsTr("Ingredient deleted") + tr.bind : qsTr("Failed to delete ingredient") + tr.bind)
            root.deleted(done)
        }
    }

    ListViewHeader {
        id: header

        objectName: "ingredientsListHeader"
        searchVisible: false
        text: qsTr("New ingredient") + tr.bind
        onNewButtonClicked: {
            if (!root.editor || !root.editor.addNewCanisterProduct())
                return
            root.editor.selectCanisterProduct(0)
            root.editIngredient()
        }
    }
    Text {
        objectName: "ingredientsListEmpty"
        width: parent.width
        height: 80
        visible: listView.count === 0
        text: qsTr("No Ingredients") + tr.bind
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 22
    }
    ListView {
        id: listView

        objectName: "ingredientsListView"
        width: parent.width
        height: Math.max(0, root.listHeight - header.height - (count === 0 ? 80 : 0))
        clip: true
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        delegate: ListViewDelegate {
            objectName: "ingredientRow_" + index
            width: listView.width
            iconSource: "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"
            labelText: model.translatedName
            onLabelClicked: root.editRow(index)
            actionBar: [
                Image {
                    objectName: "rowEditButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/editBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.editRow(index)
                    }
                },
                Image {
                    objectName: "rowDuplicateButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/duplicateBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.duplicateRow(index)
                    }
                },
                Image {
                    objectName: "rowDeleteButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.askDelete(index)
                    }
                }
            ]
        }
    }
}
