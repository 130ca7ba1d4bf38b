import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.beverageseditor 1.0 as Editor
import "../../../Components"

// The Basic tab of a step page: the step's removal, its name, its water dose and its ingredients with their
// doses, and "Add ingredient". Doses are shown in ml (with ounces), pulses or seconds and in grams (with ounces);
// powder doses are stored in tenths of a gram.
Column {
    id: root

    property QtObject step: null
    property int loadedFrom: 1

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject wizard: editor ? editor.stepWizardHelper : null
    readonly property bool isSyrup: step !== null && step.type === Editor.AbstractPreparationStep.SyrupPreparation
    readonly property bool isDoubleShot: step !== null && step.isDoubleShot !== undefined && !!step.isDoubleShot
    readonly property alias removeStepConfirmation: removeStepConfirmation

    signal addIngredient()
    signal stepRemoved()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function askStepRemoval() {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Remove") + tr.bind
        globalConfirmDialog.text = qsTr("Are you sure you want remove this step?") + tr.bind
        globalConfirmDialog.target = removeStepConfirmation
        globalConfirmDialog.show()
    }

    // The unit of the water dose; in ml with a second line in ounces, "x2 " first for a double shot.
    function waterUnitText(dose) {
        if (!step)
            return ""
        var text = (isDoubleShot ? "x2 " : "") + step.doseUnityToString(step.doseUnity)
        if (step.doseUnity === Editor.AbstractPreparationStep.SIUnityDose)
            text += "\n(" + (dose * 0.03381).toFixed(1) + " oz.)"
        return text
    }

    // In the wizard the ingredient is added to the step being built; in the recipe editor the wizard edits this
    // step of the recipe.
    function startIngredientAddition() {
        if (!wizard)
            return
        if (loadedFrom === 0) {
            wizard.mode = Editor.StepWizardHelper.NewIngredientMode
        } else {
            wizard.mode = Editor.StepWizardHelper.StepEditionMode
            wizard.step = step
        }
        addIngredient()
    }

    width: parent ? parent.width : 0
    spacing: 5

    TechnicalButtonRow {
        objectName: "removeStepRow"
        width: root.width
        // Only the recipe's selected step can be removed here (not the one a wizard is building).
        visible: root.editor !== null && root.step !== null && root.editor.selectedStep === root.step
        label: qsTr("General") + tr.bind
        buttonText: qsTr("Remove step") + tr.bind
        onClicked: root.askStepRemoval()
    }

    TechnicalTextFieldRow {
        objectName: "stepNameRow"
        width: root.width
        label: qsTr("Preparation Step name") + tr.bind
        description: qsTr("Set name of Preparation Step") + tr.bind
        maximumLength: 24
        initialValue: root.step ? root.step.description : ""
        onInitialValueChanged: reset()
        onTextChangedByUserInRow: {
            if (root.step)
                root.step.description = textFieldText
            reset()
        }
    }

    StepValueRow {
        id: waterDose

        objectName: "waterDoseRow"
        width: root.width
        visible: root.step !== null && root.step.canAdjustWaterDose()
        label: (root.isSyrup ? qsTr("Syrup Dose (time)") : qsTr("Water Dose (volume)")) + tr.bind
        description: (root.isSyrup ? qsTr("Set syrup time for step") : qsTr("Set water dosage for step")) + tr.bind
        min: root.isSyrup ? 1 : 0
        max: root.step ? root.step.maxWaterDose() : 0
        unitText: root.waterUnitText(value) + tr.bind
        shownValue: root.step ? root.step.water.dose : 0
        onEntered: {
            if (root.step)
                root.step.water.dose = Math.round(value)
        }
    }

    Repeater {
        id: ingredients

        model: root.step && !root.isSyrup ? root.step.ingredients : []

        Column {
            id: ingredientRows

            property QtObject ingredient: modelData
            // Set by a change of the dose: the ingredient's dose checked against the recipe's customisations.
            property bool doseChecked: false
            property bool doseValid: true

            objectName: "basicIngredient" + index
            width: root.width
            spacing: 5

            StepIngredientHeader {
                objectName: "ingredientHeader"
                width: root.width
                step: root.step
                ingredient: ingredientRows.ingredient
                index: model.index
                caption: qsTr("Canister") + tr.bind
                removeTitle: qsTr("Remove Ingredient") + tr.bind
            }

            StepValueRow {
                id: powderDose

                objectName: "ingredientDoseRow"
                width: root.width
                visible: ingredientRows.ingredient !== null && ingredientRows.ingredient.canAdjustPowderDose
                label: qsTr("Ingredient Dose (weight)") + tr.bind
                description: qsTr("Set dose for powder of ingredient") + tr.bind
                min: root.step ? root.step.minIngredientDose() / 10 : 0
                max: root.step ? root.step.maxIngredientDose() / 10 : 0
                decimalPoint: 1
                stepValue: 0.1
                unitText: "gr.\n(" + (value * 0.035274).toFixed(2) + " oz.)"
                shownValue: ingredientRows.ingredient ? ingredientRows.ingredient.dose / 10 : 0
                onEntered: {
                    var ingredient = ingredientRows.ingredient
                    if (!ingredient)
                        return
                    ingredient.dose = Math.round(value * 10)
                    ingredientRows.doseValid = !root.editor || root.editor.isCurrentIngredientDosageValid(ingredient)
                    ingredientRows.doseChecked = true
                }
            }

            Text {
                objectName: "doseWarning"
                width: root.width
                visible: ingredientRows.doseChecked && !ingredientRows.doseValid && ingredientRows.ingredient !== null
                         && ingredientRows.ingredient.canAdjustPowderDose
                text: qsTr("Warning! this ingredient dose can exceed maximum quantity. \n Please check customizations")
                      + tr.bind
                color: "#E68A2E"
                font.pixelSize: 20
                wrapMode: Text.Wrap
            }
        }
    }

    TechnicalButton {
        objectName: "addIngredientButton"
        width: Math.min(root.width, Math.max(root.width / 2, implicitWidth))
        visible: root.wizard !== null && root.wizard.canAddIngredient
        enabled: visible
        text: qsTr("Add ingredient") + tr.bind
        onClicked: root.startIngredientAddition()
    }

    QtObject {
        id: removeStepConfirmation

        function confirmed() {
            if (!root.editor)
                return
            if (root.editor.deleteSelectedStep())
                root.stepRemoved()
            else
                root.toast(qsTr("Failed to delete step") + tr.bind)
        }
    }
}
