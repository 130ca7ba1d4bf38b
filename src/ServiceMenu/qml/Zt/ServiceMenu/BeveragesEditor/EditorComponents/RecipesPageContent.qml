import QtQuick 2.15
import QtQml 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "../../Components"

// The body of the recipe list pages: the editor's recipes filtered by the page's role, searched and sorted by
// their translated names, and the recipe editor laid over the whole technician interface while a recipe is edited.
TechnicalPageContent {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    // The page's filter: a Recipe role and the text it holds.
    property int filter: -1
    property string filterString: "true"
    property Item edition: null
    readonly property bool editionShown: edition !== null
    readonly property QtObject recipe: editor ? editor.selectedRecipe : null
    readonly property bool recipeModified: recipe !== null && recipe.status !== Product.NotModified
    readonly property bool machineErogating: typeof machine !== "undefined" && machine !== null
                                             && machine.isErogating === true
    readonly property QtObject menuModule: typeof guiManager !== "undefined" && guiManager
                                           ? guiManager.serviceMenuModule : null
    readonly property alias list: recipesList
    readonly property alias proxyModel: bySearch

    // Where the editor goes: over the whole technician interface.
    function overlayParent() {
        if (typeof rootTechnicalUi !== "undefined" && rootTechnicalUi)
            return rootTechnicalUi
        if (typeof technicalUI !== "undefined" && technicalUI)
            return technicalUI
        return null
    }

    function waitScreen(shown) {
        if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
            globalPleaseWaitDialog.visible = shown
    }

    function selectRow(row) {
        if (editor && row >= 0)
            editor.selectRecipeByIndex(byRole.indexToSource(bySearch.indexToSource(row)))
    }

    function openEdition() {
        if (editionShown || !recipe)
            return
        waitScreen(true)
        openTimer.restart()
    }

    function createEdition() {
        var parentItem = overlayParent()
        if (parentItem && !edition) {
            edition = editionComponent.createObject(parentItem)
            if (edition)
                edition.openRoot()
        }
        waitScreen(false)
    }

    function closeEdition() {
        waitScreen(true)
        closeTimer.restart()
    }

    function destroyEdition() {
        if (edition) {
            edition.visible = false
            edition.destroy()
            edition = null
        }
        waitScreen(false)
    }

    objectName: "recipesPageContent"
    width: parent ? parent.width : 0
    height: recipesList.height
    modified: editionShown && recipeModified
    onSave: {
        if (edition)
            edition.saveRecipe()
    }
    onDiscard: {
        if (edition)
            edition.discardRecipe(false)
    }
    onSaveAs: {
        if (edition)
            edition.saveAsRecipe()
    }
    onVisibleChanged: {
        if (!visible && edition)
            destroyEdition()
    }
    Component.onDestruction: destroyEdition()

    Binding {
        target: root.menuModule
        property: "isIgnoreInactivityTimer"
        value: true
        when: root.menuModule !== null && root.editionShown && (root.recipeModified || root.machineErogating)
        restoreMode: Binding.RestoreBindingOrValue
    }

    Timer {
        id: openTimer

        interval: 10
        onTriggered: root.createEdition()
    }
    Timer {
        id: closeTimer

        interval: 10
        onTriggered: root.destroyEdition()
    }

    ZTSortFilterProxyModel {
        id: byRole

        sourceModel: root.editor ? root.editor.recipes : null
        filterRole: root.filter >= 0 ? root.filter : Recipe.NameRole
        filterFixedString: root.filter >= 0 ? root.filterString : ""
        dynamicSortFilter: true
    }
    ZTSortFilterProxyModel {
        id: bySearch

        sourceModel: byRole
        filterRole: Recipe.TranslatedNameRole
        filterFixedString: recipesList.searchText
        filterCaseSensitivity: Qt.CaseInsensitive
        sortRole: Recipe.TranslatedNameRole
        sortCaseSensitivity: Qt.CaseInsensitive
        dynamicSortFilter: true
    }

    RecipesList {
        id: recipesList

        width: root.width
        listHeight: typeof appLayout !== "undefined" && appLayout && appLayout.mainWindowHeight !== undefined
                    ? appLayout.mainWindowHeight * 2 / 3 : 800
        height: implicitHeight
        model: root.editor && root.editor.visible ? bySearch : null
        onSelect: root.selectRow(index)
        onEditRecipe: root.openEdition()
    }

    Component {
        id: editionComponent

        RecipeEdition {
            onGoBack: root.closeEdition()
        }
    }
}
