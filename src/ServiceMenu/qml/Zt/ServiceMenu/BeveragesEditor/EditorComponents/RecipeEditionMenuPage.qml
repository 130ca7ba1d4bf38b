import QtQuick 2.15
import com.zt 1.0

// A page of the recipe editor's own menu: its content is the editor's (the recipe's settings, a step, the wizard
// or a customisation); the frame's Save, Discard and Save As reach the editor. While the wizard builds a new step
// or ingredient the page offers neither Save nor Discard.
MenuPage {
    id: page

    property Item edition: null
    // What the page shows: MenuItem.ActionRecipeEdition, ActionStepEdition or ActionCustomizationEdition, -1 for
    // "Add preparation" and -2 for "Add Customization".
    property int pageKind: MenuItem.ActionRecipeNoAction
    property int entryIndex: -1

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
