import QtQuick 2.15

// The ways out of a quick-selection code overflow, in the root window's list dialog: discard the change, disable
// the codes of the related items, or regenerate all codes. The flags say which item changed: the selected
// beverage, the selected recipe or the removed upselling. With openOnEditorSignal it opens by itself when the
// editor reports an overflow.
Item {
    id: root

    property bool recipeEdition: false
    property bool beverageEdition: false
    property bool upsellingRemoval: false
    property bool openOnEditorSignal: true
    property string title: qsTr("QuickCode limit exceeded. Cannot save this item! Please choose appropriate action:")
                           + tr.bind
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    readonly property bool opened: dialog !== null && dialog.visible && dialog.target === root
    // The upselling item whose removal overflowed: the list clears its selection once the editor refuses, so the
    // ways out select it again.
    property QtObject removedUpselling: null

    signal discarded()
    signal disabled()
    signal regenerated()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function show() {
        if (!dialog) {
            console.warn("QSCodesLimitExceededDialog: no list dialog in this window")
            return
        }
        dialog.title = title
        dialog.model = [qsTr("Discard changes") + tr.bind,
                        qsTr("Disable Quick Selection code for all related items") + tr.bind,
                        qsTr("Regenerate ALL Quick Selection codes") + tr.bind]
        dialog.selectedIndex = -1
        dialog.width = 700
        dialog.height = 600
        dialog.target = root
        dialog.show()
    }

    // The quick-selection manager, or null with the refusal's toast.
    function manager() {
        var configuration = editor ? editor.configuration : null
        if (!configuration) {
            toast(qsTr("Item save failed! No Configuration loaded!") + tr.bind)
            return null
        }
        var settings = configuration.generalSettings
        var quickSelection = settings ? settings.quickSelectionManager : null
        if (!quickSelection || !quickSelection.enabled) {
            toast(qsTr("Item save failed! Disabled QuickSelection module!") + tr.bind)
            return null
        }
        return quickSelection
    }

    // A refused store of the codes: the item stays modified, for another try or a discard.
    function refused() {
        if (typeof guiManager !== "undefined" && guiManager && guiManager.serviceMenuModule)
            guiManager.serviceMenuModule.displaySaveToast(false)
    }

    function reselectRemovedUpselling() {
        if (upsellingRemoval && removedUpselling && editor.selectedUpselling !== removedUpselling)
            editor.selectUpselling(removedUpselling)
    }

    function disableCodes() {
        var quickSelection = manager()
        if (!quickSelection)
            return
        reselectRemovedUpselling()
        var done = true
        if (beverageEdition && editor.selectedBeverage)
            done = quickSelection.disableBeverage(editor.selectedBeverage)
        if (done && recipeEdition && editor.selectedRecipe)
            done = quickSelection.disableProductsUsingRecipe(editor.selectedRecipe)
        if (done && upsellingRemoval && editor.selectedUpselling)
            done = quickSelection.disableProductsUsingUpselling(editor.selectedUpselling)
        if (!done) {
            refused()
            return
        }
        disabled()
    }

    function regenerateCodes() {
        var quickSelection = manager()
        if (!quickSelection)
            return
        reselectRemovedUpselling()
        if (beverageEdition && editor.selectedBeverage)
            quickSelection.updateQSBeveragesWithBeverage(editor.selectedBeverage)
        if (recipeEdition && editor.selectedRecipe)
            quickSelection.updateQSBeveragesWithRecipe(editor.selectedRecipe)
        if (upsellingRemoval && editor.selectedUpselling)
            quickSelection.updateQSBeveragesWithRemovedUpselling(editor.selectedUpselling)
        if (!quickSelection.regenerateAllCodes()) {
            refused()
            return
        }
        regenerated()
    }

    // The list dialog's choice.
    function onItemSelected(index, label) {
        if (index === 0)
            discarded()
        else if (index === 1)
            disableCodes()
        else if (index === 2)
            regenerateCodes()
    }

    width: 0
    height: 0
    visible: false

    Connections {
        target: root.editor
        enabled: root.openOnEditorSignal
        function onQuickCodeExceededByBeverageChange() {
            if (root.upsellingRemoval && root.editor)
                root.removedUpselling = root.editor.selectedUpselling
            // The editor reports from inside its save: the list opens once the save has returned.
            Qt.callLater(root.show)
        }
    }
}
