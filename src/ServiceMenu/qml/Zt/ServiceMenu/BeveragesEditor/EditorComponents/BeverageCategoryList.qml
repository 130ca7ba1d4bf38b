import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../../Components"

// The editor's categories: a check box displays or hides each one, a row's buttons edit, duplicate or delete it;
// edit asks the page for the form of the selected one.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property QtObject configuration: typeof configurationManager !== "undefined" && configurationManager
                                              && configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property bool customerEdition: (typeof machine !== "undefined" && machine !== null
                                             && machine.isTossani === true)
                                            || (typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                                && (gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani()))
    readonly property bool tamber: (typeof isModelTamber !== "undefined" && isModelTamber === true)
                                   || (typeof gGuiEnv !== "undefined" && gGuiEnv !== null && gGuiEnv.isTamber())
    readonly property bool iconsShown: settings !== null && settings.categoriesHaveIcon === true
    readonly property int selectionMode: configuration && configuration.generalSettings
                                         && configuration.generalSettings.directSelectionSettings
                                         ? configuration.generalSettings.directSelectionSettings.selectionModeSetup : 0
    // DirectSelectionSettings' DirectOnly.
    readonly property bool directOnly: selectionMode === 1
    // None while the editor is closed; in the direct-selection-only mode only that category's row shows.
    readonly property var categories: editor && editor.visible ? editor.beverageCategories : []
    readonly property bool empty: listView.count === 0 || (directOnly && editor !== null
                                                           && editor.directSelectionCategory === null)
    readonly property int displayedCount: {
        if (!editor)
            return 0
        var list = editor.displayedBeverageCategories
        var count = 0
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && list[i].isDisplayed && !list[i].isDefault)
                ++count
        }
        return count
    }
    property bool categoriesListChangeable: true
    property real listHeight: 800
    readonly property alias view: listView

    signal edit()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    // Category::CategoryType values.
    function isDirect(category) {
        return category !== null && category.categoryType === 7
    }

    function isFilter(category) {
        return category !== null && category.categoryType === 3
    }

    function isSubCategory(category) {
        return category !== null && category.categoryType === 2 && editor !== null && editor.hasRootCategoryDisplayed
    }

    function typeText(category) {
        if (!category)
            return ""
        return category.categoryTypeString + (isSubCategory(category) ? qsTr(" - subcategory") + tr.bind : "")
    }

    function rowShown(category) {
        if (directOnly)
            return isDirect(category)
        if (categoriesListChangeable)
            return true
        if (customerEdition)
            return !isDirect(category) && !isFilter(category)
        return isDirect(category)
    }

    function rowEnabled(category) {
        return (categoriesListChangeable && !isDirect(category)) || customerEdition
    }

    function checkShown(category) {
        return (categoriesListChangeable && !isDirect(category)) || (customerEdition && isSubCategory(category))
    }

    function iconOf(category) {
        if (!iconsShown || !category)
            return ""
        if (typeof imageValidator !== "undefined" && imageValidator)
            return imageValidator.validatedUrl(category.iconSource)
        return category.iconSource
    }

    // The box goes back to the category's state; the rows are built again once the editor changes the display.
    function setDisplayed(category, box) {
        var wanted = box.checked
        box.reset()
        Qt.callLater(root.applyDisplayed, category, wanted)
    }

    function applyDisplayed(category, wanted) {
        if (!editor || !category)
            return
        if (wanted) {
            var error = editor.displayCategory(category)
            if (error !== 0)
                toast(editor.categoryErrorString(error))
        } else {
            editor.hideCategory(category)
        }
    }

    function editRow(category) {
        if (!editor || !category)
            return
        editor.selectBeverageCategory(category)
        edit()
        toast(qsTr("Editing Category") + tr.bind)
    }

    function duplicateRow(category) {
        if (!editor)
            return
        editor.selectBeverageCategory(category)
        if (editor.duplicateSelectedCategory()) {
            edit()
            toast(qsTr("Beverage Category duplicated") + tr.bind)
        } else {
            toast(qsTr("Failed") + tr.bind)
        }
    }

    function askDelete(category) {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        deletion.category = category
        globalConfirmDialog.title = qsTr("Confirm delete") + tr.bind
        globalConfirmDialog.text
                = qsTr("This beverage category may be used in other configurations. Are you sure to delete  it ?")
                + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    width: parent ? parent.width : 0
    spacing: 5

    QtObject {
        id: deletion

        property QtObject category: null

        function confirmed() {
            var done = root.editor !== null && category !== null && root.editor.deleteCategory(category)
            category = null
            root.toast(done ? qsTr("Beverage category removed") + tr.bind
                            : qsTr("Failed to remove Beverage category") + tr.bind)
        }
    }

    Item {
        width: parent.width
        height: header.visible || layoutText.visible ? header.height : 0

        ListViewHeader {
            id: header

            objectName: "categoryListHeader"
            width: parent.width
            visible: root.categoriesListChangeable
            searchVisible: false
            text: qsTr("New Category") + tr.bind
            onNewButtonClicked: {
                if (root.editor && root.editor.addNewBeverageCategory())
                    root.edit()
            }
        }
        Text {
            id: layoutText

            objectName: "categoryLayoutText"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            visible: root.displayedCount > 1
            font.pixelSize: 22
            text: root.tamber
                  ? qsTr("Active categories") + tr.bind + ": " + root.displayedCount
                  : qsTr("Current layout") + tr.bind + ": "
                    + (root.editor ? root.editor.categoriesRows + "x" + root.editor.categoriesColumns : "")
        }
    }
    Text {
        objectName: "categoryListEmpty"
        width: parent.width
        height: 80
        visible: root.empty
        text: qsTr("No Category") + tr.bind
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 22
    }
    ListView {
        id: listView

        objectName: "categoryListView"
        width: parent.width
        height: visible ? Math.max(0, root.listHeight - y) : 0
        visible: count > 0
        clip: true
        interactive: contentHeight > height
        model: root.categories
        boundsBehavior: Flickable.StopAtBounds
        delegate: ListViewDelegate {
            id: delegate

            readonly property QtObject category: modelData
            readonly property bool direct: root.isDirect(category)

            objectName: "categoryRow_" + (category ? category.title : index)
            width: listView.width
            height: root.rowShown(category) ? 100 : 0
            visible: root.rowShown(category)
            enabled: root.rowEnabled(category)
            opacity: category && category.isDisplayed ? 1 : 0.3
            iconSource: root.iconOf(category)
            labelText: category ? category.translatedName : ""
            sublabelText: root.typeText(category)
            onLabelClicked: root.editRow(category)
            leftBar: [
                ZTCheckBox {
                    id: displayedBox

                    objectName: "rowDisplayedBox"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    visible: root.checkShown(delegate.category)
                    initialValue: delegate.category !== null && delegate.category.isDisplayed
                    onClicked: root.setDisplayed(delegate.category, displayedBox)
                }
            ]
            actionBar: [
                Image {
                    objectName: "rowEditButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    visible: !delegate.direct
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/editBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.editRow(delegate.category)
                    }
                },
                Image {
                    objectName: "rowDuplicateButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    visible: !root.customerEdition && !delegate.direct
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/duplicateBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.duplicateRow(delegate.category)
                    }
                },
                Image {
                    objectName: "rowDeleteButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    visible: !root.customerEdition && !delegate.direct
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.askDelete(delegate.category)
                    }
                }
            ]
        }
    }
}
