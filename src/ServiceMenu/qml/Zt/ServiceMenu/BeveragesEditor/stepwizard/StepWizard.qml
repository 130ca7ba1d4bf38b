import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0

// The step wizard: adds a preparation step to the recipe, or an ingredient to a step, in two pages (the
// ingredient with the step's name, then the step's parameters). Its state is the editor's wizard object.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject helper: editor ? editor.stepWizardHelper : null
    property QtObject recipe: editor ? editor.selectedRecipe : null
    property bool isIngredientMode: true
    readonly property bool showsParameters: !ingredientPage.visible

    signal goBackRequest()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function showIngredientPage() {
        isIngredientMode = true
        ingredientPage.refresh()
    }

    function showParameters() {
        if (editor)
            editor.updateVisibleCanister()
        isIngredientMode = false
    }

    function askDiscard() {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Discard") + tr.bind
        globalConfirmDialog.text = qsTr("Exit without saving ?") + tr.bind
        globalConfirmDialog.target = discardAnswer
        globalConfirmDialog.show()
    }

    function discardConfirmed() {
        // In a new recipe the recipe's step the wizard holds goes with it; another selected step stays.
        if (editor && recipe && recipe.dbId < 0 && helper && editor.selectedStep !== null
                && editor.selectedStep === helper.step)
            editor.deleteSelectedStep()
        goBackRequest()
    }

    function ingredientNext() {
        if (helper && helper.mode === StepWizardHelper.StepEditionMode)
            goBackRequest()
        else
            showParameters()
    }

    function addIngredientToStep() {
        if (helper)
            helper.mode = StepWizardHelper.NewIngredientMode
        showIngredientPage()
    }

    // A step the recipe refuses stays with the wizard, on its parameters page.
    function finishStep() {
        if (!helper || !helper.applyToRecipe(recipe)) {
            toast(qsTr("Not possible add more preparation step") + tr.bind)
            return
        }
        showIngredientPage()
        goBackRequest()
    }

    objectName: "stepWizard"
    onVisibleChanged: {
        if (visible)
            showIngredientPage()
    }
    onGoBackRequest: {
        if (helper && helper.mode !== StepWizardHelper.StepEditionMode)
            helper.reset()
    }

    QtObject {
        id: discardAnswer

        function confirmed() {
            root.discardConfirmed()
        }
    }

    NameAndIngredient {
        id: ingredientPage

        anchors.fill: parent
        visible: root.isIngredientMode
        recipe: root.recipe
        onBack: root.askDiscard()
        onNext: root.ingredientNext()
    }

    Parameters {
        id: parametersPage

        anchors.fill: parent
        visible: !root.isIngredientMode
        onBack: root.showIngredientPage()
        onFinish: root.finishStep()
        onAddIngredient: root.addIngredientToStep()
    }
}
