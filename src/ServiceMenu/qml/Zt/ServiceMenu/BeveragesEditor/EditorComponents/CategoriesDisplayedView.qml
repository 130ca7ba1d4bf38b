import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The categories shown on the customer screen, in display order: the category grid's layout buttons, one row per
// displayed category with its order arrows and the way to its product layout, or the way to the categories page
// when none is displayed. The order and the grid are stored with the category display.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined"
                                             && configurationManager !== null && configurationManager.hasConfiguration
    readonly property bool tamber: typeof isModelTamber !== "undefined" && isModelTamber === true
    readonly property bool smallLayout: typeof appLayout !== "undefined" && appLayout !== null
                                        && appLayout.isSmall === true
    readonly property bool customerEdition: (typeof machine !== "undefined" && machine !== null
                                             && machine.isTossani === true)
                                            || (typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                                && (gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani()))
    readonly property int selectionMode: {
        var configuration = hasConfiguration ? configurationManager.configuration : null
        var settings = configuration && configuration.generalSettings
                ? configuration.generalSettings.directSelectionSettings : null
        return settings ? settings.selectionModeSetup : DirectSelectionSettings.CategoryOnly
    }
    readonly property bool categoriesHaveIcon: typeof guiSettings !== "undefined" && guiSettings !== null
                                               && guiSettings.categoriesHaveIcon === true
    readonly property var displayedCategories: editor ? editor.displayedBeverageCategories : []
    // The rows: displayed categories, without the default category and, on customer editions, the filter ones.
    readonly property var shownCategories: {
        var shown = []
        var list = displayedCategories
        for (var i = 0; i < list.length; ++i) {
            var category = list[i]
            if (!category || !category.isDisplayed || category.isDefault)
                continue
            if (customerEdition && category.categoryType === Category.FilterType)
                continue
            shown.push(category)
        }
        return shown
    }
    readonly property bool layoutButtonsVisible: !smallLayout && !customerEdition && !tamber && hasConfiguration
                                                 && selectionMode !== DirectSelectionSettings.DirectOnly
                                                 && displayedCategories.length > 1

    signal select(var category)

    function isSubCategory(category) {
        return category.categoryType === Category.ColdProductType && editor !== null
                && editor.hasRootCategoryDisplayed
    }

    function typeText(category) {
        var text = category.categoryTypeString
        if (isSubCategory(category))
            text += qsTr(" - subcategory") + tr.bind
        return text
    }

    function moveDown(category) {
        if (!editor)
            return
        if (isSubCategory(category))
            editor.moveSubCategoryToDown(category)
        else
            editor.moveCategoryToDown(category)
    }

    function moveUp(category) {
        if (!editor)
            return
        if (isSubCategory(category))
            editor.moveSubCategoryToUp(category)
        else
            editor.moveCategoryToUp(category)
    }

    function toastModule() {
        var module = typeof serviceMenuModule !== "undefined" && serviceMenuModule ? serviceMenuModule
                : (typeof guiManager !== "undefined" && guiManager ? guiManager.serviceMenuModule : null)
        return module
    }

    function save() {
        var saved = editor !== null && editor.saveBeveragesDisplay()
        var module = toastModule()
        if (module)
            module.displaySaveToast(saved)
        return saved
    }

    function discard() {
        var discarded = editor !== null && editor.discardBeverageCategoriesDisplayed()
        var module = toastModule()
        if (module)
            module.displayDiscardToast(discarded)
        return discarded
    }

    function openCategories() {
        if (typeof serviceMenuTree !== "undefined" && serviceMenuTree)
            serviceMenuTree.goToWithAction(MenuTree.ActionDrinkSettingsCategoryItem)
    }

    objectName: "categoriesDisplayedView"
    width: parent ? parent.width : 0
    height: visible ? implicitHeight : 0
    implicitHeight: content.implicitHeight + 40

    Column {
        id: content

        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        spacing: 16

        Row {
            objectName: "categoriesLayoutButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            visible: root.layoutButtonsVisible

            Repeater {
                model: typeof guiManager !== "undefined" && guiManager ? guiManager.categoriesLayouts : []

                TechnicalButton {
                    objectName: "categoriesLayoutButton" + index
                    width: 140
                    implicitWidth: 140
                    text: modelData.rows + "x" + modelData.columns
                    checked: root.editor !== null && root.editor.categoriesRows === modelData.rows
                             && root.editor.categoriesColumns === modelData.columns
                    onClicked: {
                        if (root.editor)
                            root.editor.setCategoriesLayout(modelData.rows, modelData.columns)
                    }
                }
            }
        }

        Repeater {
            model: root.shownCategories

            Rectangle {
                readonly property var category: modelData
                readonly property bool directSelection: category.categoryType === Category.DirectSelection

                objectName: "displayedCategory" + index
                width: content.width
                height: 90
                radius: 6
                color: "#f4f4f4"
                border.color: "#b0b0b0"

                Image {
                    id: icon

                    objectName: "displayedCategoryIcon"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    height: 64
                    fillMode: Image.PreserveAspectFit
                    cache: false
                    visible: root.categoriesHaveIcon
                    source: root.categoriesHaveIcon && typeof imageValidator !== "undefined" && imageValidator
                            ? imageValidator.validatedUrl(category.iconSource) : ""
                }
                Column {
                    anchors.left: icon.visible ? icon.right : parent.left
                    anchors.leftMargin: 16
                    anchors.right: buttons.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        objectName: "displayedCategoryName"
                        width: parent.width
                        elide: Text.ElideRight
                        font.pixelSize: 24
                        text: category.translatedName
                    }
                    Text {
                        objectName: "displayedCategoryType"
                        width: parent.width
                        elide: Text.ElideRight
                        font.pixelSize: 18
                        color: "#606060"
                        text: root.typeText(category)
                    }
                }
                Row {
                    id: buttons

                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10

                    TechnicalButton {
                        objectName: "categoryDown"
                        width: 70
                        implicitWidth: 70
                        height: 60
                        text: "\u25BC"
                        visible: !root.customerEdition && !directSelection
                        onClicked: root.moveDown(category)
                    }
                    TechnicalButton {
                        objectName: "categoryUp"
                        width: 70
                        implicitWidth: 70
                        height: 60
                        text: "\u25B2"
                        visible: !root.customerEdition && !directSelection
                        onClicked: root.moveUp(category)
                    }
                    TechnicalButton {
                        objectName: "editBeveragesLayout"
                        width: 280
                        implicitWidth: 280
                        height: 60
                        pixelSize: 18
                        visible: category.categoryType !== Category.RootType
                                 && category.categoryType !== Category.FilterType
                        text: qsTr("Edit beverages layout") + tr.bind
                        onClicked: root.select(category)
                    }
                }
            }
        }

        Text {
            objectName: "noCategoriesText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.shownCategories.length === 0
            font.pixelSize: 24
            text: qsTr("No categories displayed") + tr.bind
        }
        TechnicalButton {
            objectName: "addOrDisplayCategories"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            implicitWidth: 420
            visible: root.shownCategories.length === 0
            text: qsTr("Add or display categories") + tr.bind
            onClicked: root.openCategories()
        }
    }
}
