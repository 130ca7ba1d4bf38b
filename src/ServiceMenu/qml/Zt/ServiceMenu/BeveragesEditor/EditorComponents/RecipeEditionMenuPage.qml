import QtQuick 2.15
import com.zt 1.0

// A page of the recipe editor's own menu: its content is the editor's (the recipe's settings, a step, the wizard
// or a customisation); the frame's Save, Discard and Save As reach the editor. While the wizard builds a new step
// or ingredient the page offers neither Save nor Discard and the technician may not leave it; the editor's own
// moves (back to the root, to a step) hide the wizard first, which frees the page.
MenuPage {
    id: page

    property Item edition: null
    // What the page shows: MenuItem.ActionRecipeEdition, ActionStepEdition or ActionCustomizationEdition, -1 for
    // "Add preparation" and -2 for "Add Customization".
    property int pageKind: MenuItem.ActionRecipeNoAction
    property int entryIndex: -1

    readonly property bool wizardLocked: edition !== null && edition.wizardShown && edition.wizardBuilding

    function updateLock() {
        if (pageLock.active === wizardLocked)
            return
        pageLock.message = ""
        pageLock.active = wizardLocked
    }

    onWizardLockedChanged: updateLock()
    Component.onCompleted: updateLock()

    saveDiscardVisible: edition !== null && !edition.wizardBuilding
    isSaveAsVisible: saveDiscardVisible
    pageModified: edition !== null && edition.recipeModified
    pageLoaded: true
    quitModifiedAllowed: true
    availableToAllUsers: true
    canBeFavorite: false
    pageHeight: edition ? edition.contentHeight : 0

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
}
