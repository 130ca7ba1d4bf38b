import QtQuick 2.15
import com.zt 1.0

// The list of recipes under its header: "New Recipe" adds a recipe and edits it, rows edit, duplicate and delete
// the recipe they show (after a question); "No recipes" when the list is empty.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool configurationOpened: editor !== null && editor.configurationOpened
    property var model: null
    property real listHeight: 800
    property alias searchText: header.searchText
    readonly property alias view: listView
    property int rowCount: 0

    signal editRecipe()
    signal select(int index)

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function updateRowCount() {
        rowCount = model && typeof model.rowCount === "function" ? model.rowCount() : 0
    }

    function addRecipe() {
        if (!editor || !configurationOpened)
            return
        editor.addNewRecipe()
        editor.selectRecipeByIndex(0)
        toast(qsTr("Editing recipe") + tr.bind)
        editRecipe()
    }

    function duplicateSelected() {
        if (!editor || !editor.duplicateSelectedRecipe())
            return
        toast(qsTr("Recipe duplicated") + tr.bind)
        editRecipe()
    }

    function askDelete() {
        if (!editor || typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Confirm delete") + tr.bind
        globalConfirmDialog.text = qsTr("This recipe may be used in other configurations. Are you sure to delete this ?")
                + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    width: parent ? parent.width : 0
    onModelChanged: updateRowCount()
    Component.onCompleted: updateRowCount()

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onRowsInserted() { root.updateRowCount() }
        function onRowsRemoved() { root.updateRowCount() }
        function onModelReset() { root.updateRowCount() }
        function onLayoutChanged() { root.updateRowCount() }
    }
    QtObject {
        id: deletion

        function confirmed() {
            var done = root.editor !== null && root.editor.deleteSelectedRecipe()
            root.toast(done ? qsTr("Recipe deleted") + tr.bind : qsTr("Failed to delete recipe") + tr.bind)
        }
    }

    ListViewHeader {
        id: header

        objectName: "recipesListHeader"
        text: qsTr("New Recipe") + tr.bind
        addNewVisible: true
        enabled: root.configurationOpened
        onNewButtonClicked: root.addRecipe()
    }
    Text {
        objectName: "recipesListEmpty"
        width: parent.width
        height: 80
        visible: root.rowCount === 0
        text: qsTr("No recipes") + tr.bind
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 22
    }
    ListView {
        id: listView

        objectName: "recipesListView"
        width: parent.width
        height: Math.max(0, root.listHeight - header.height - (root.rowCount === 0 ? 80 : 0))
        clip: true
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 100
        delegate: RecipeDelegate {
            width: listView.width
            recipe: root.model ? root.model.get(index) : null
            onEdit: root.editRecipe()
            onDuplicate: root.duplicateSelected()
            onDeleteRecipe: root.askDelete()
        }
    }
}
