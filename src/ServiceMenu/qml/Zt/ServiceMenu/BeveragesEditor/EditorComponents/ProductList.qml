import QtQuick 2.15
import com.zt 1.0

// A list of products of one kind under its header: one row per product of the model with its image, name,
// warning and displayed icons and the edit, duplicate and delete buttons. Rows toast and tell the page what to do
// through select (the row of the model), then edit; duplicate runs between them; delete asks first. A kind
// without the editor's generic operations (the ingredients) overrides duplicateSelected and deleteSelected.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool translatedMode: typeof tr !== "undefined" && tr !== null && tr.translatedModeSelected
    property alias searchVisible: header.searchVisible
    property alias sortVisible: header.sortVisible
    property alias addNewButtonVisible: header.addNewVisible
    property alias headerVisible: header.visible
    property alias searchText: header.searchText
    property alias sortByName: header.sortByName
    property alias newLabel: header.text
    property var model: null
    property real listHeight: 800
    property url defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
    // One image for every row in place of the products' own.
    property url rowImage: ""
    property bool showsTranslatedName: translatedMode
    property string rowNamePrefix: "productRow_"
    property bool warningVisible: true
    // A search refills the rows in view from the ones it takes away; a short list without search makes its rows.
    property alias reuseRows: listView.reuseItems
    property bool duplicateVisible: true
    property bool deleteVisible: true
    // The product kind (Product.ProductType) the deletion names.
    property int productType: -1
    property string emptyText: ""
    property string editingToast: ""
    property string labelEditingToast: editingToast
    property string duplicatedToast: ""
    property string warningToast: ""
    property string displayedToast: ""
    // Deletion: the question without and with dependent promotions (%1: their ids in debug builds) and toasts.
    property string deleteQuestion: ""
    property var deleteQuestionWithPromotions: []
    property string deletedToast: ""
    property string deletedWithPromotionsToast: deletedToast
    property string deleteFailedToast: ""
    // The second line of a product's row.
    property var sublabelFor: function(product) { return "" }
    readonly property alias view: listView
    // The model's rows, followed through its row signals (a proxy's count notifies only a new source).
    property int rowCount: 0

    signal select(int row)
    signal edit()
    signal newClicked()
    signal duplicate()
    signal deleted(bool done)
    signal deleteRejected()

    function updateRowCount() {
        rowCount = model && typeof model.rowCount === "function" ? model.rowCount() : 0
    }

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function editRow(row, text) {
        select(row)
        toast(text)
        edit()
    }

    // Duplicates the selected product; false when there is no copy to edit.
    function duplicateSelected() {
        duplicate()
        return true
    }

    // Deletes the selected product, with the promotions that name it when cascade; true when done.
    function deleteSelected(cascade) {
        return editor !== null && editor.deleteSelectedProduct(productType, cascade)
    }

    function duplicateRow(row) {
        select(row)
        if (!root.duplicateSelected())
            return
        toast(duplicatedToast)
        edit()
    }

    // The ids of the promotions that name the selected product, in parentheses, in debug builds only.
    function promotionsPlaceholder(ids) {
        if (typeof isDebugMode === "undefined" || !isDebugMode || ids.length === 0)
            return ""
        return " (" + ids.join(", ") + ")"
    }

    function askDelete(row) {
        select(row)
        if (!editor || typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        var ids = deleteQuestionWithPromotions.length > 0 ? editor.dependentPromotionIds(productType) : []
        deletion.cascade = ids.length > 0
        var text = deleteQuestion
        if (deletion.cascade) {
            var lines = deleteQuestionWithPromotions.slice()
            lines[1] = lines[1].arg(promotionsPlaceholder(ids))
            text = lines.join("\n")
        }
        globalConfirmDialog.title = qsTr("Confirm delete") + tr.bind
        globalConfirmDialog.text = text
        globalConfirmDialog.target = deletion
        globalConfirmDialog.rejectedFunction = true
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

        property bool cascade: false

        function confirmed() {
            var done = root.deleteSelected(cascade)
            root.toast(done ? (cascade ? root.deletedWithPromotionsToast : root.deletedToast) : root.deleteFailedToast)
            root.deleted(done)
        }

        function rejected() {
            root.deleteRejected()
        }
    }

    ListViewHeader {
        id: header

        objectName: "productListHeader"
        onNewButtonClicked: root.newClicked()
    }
    Text {
        objectName: "productListEmpty"
        width: parent.width
        height: 80
        visible: root.rowCount === 0
        text: root.emptyText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 22
    }
    ListView {
        id: listView

        objectName: "productListView"
        width: parent.width
        height: Math.max(0, root.listHeight - header.height - (root.rowCount === 0 ? 80 : 0))
        clip: true
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // One row made ahead of the scroll.
        cacheBuffer: 100
        delegate: ListViewDelegate {
            id: row

            readonly property QtObject product: root.model ? root.model.get(index) : null
            readonly property bool available: model.isValid === true
            readonly property url image: root.rowImage.toString() !== ""
                                         ? root.rowImage : (model.image !== undefined ? model.image : "")
            // An image that fails to load leaves the kind's default image in its place.
            property bool imageFailed: false

            objectName: root.rowNamePrefix + index
            width: listView.width
            forceImage: true
            iconSource: image.toString() !== "" && !imageFailed ? image : root.defaultImage
            labelText: root.showsTranslatedName ? model.translatedName : model.name
            sublabelText: root.sublabelFor(product)
            onLabelClicked: root.editRow(index, root.labelEditingToast)
            onImageChanged: imageFailed = false

            Connections {
                target: row.icon
                function onStatusChanged() {
                    if (row.icon.status === Image.Error && row.icon.source !== root.defaultImage)
                        row.imageFailed = true
                }
            }
            actionBar: [
                Image {
                    objectName: "rowWarningIcon"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    visible: root.warningVisible && !row.available
                    width: 50
                    height: 50
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/warningIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.toast(root.warningToast)
                    }
                },
                Image {
                    objectName: "rowDisplayedIcon"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    visible: model.isDisplayed === true
                    width: 50
                    height: 50
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/displayedIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.toast(root.displayedToast)
                    }
                },
                Image {
                    objectName: "rowEditButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/editBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.editRow(index, root.editingToast)
                    }
                },
                Image {
                    objectName: "rowDuplicateButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    visible: root.duplicateVisible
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
                    visible: root.deleteVisible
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
