import QtQuick 2.15
import com.zt.beverageseditor 1.0 as Editor

// The page of an instant or tea-brewer step. Its Advanced tab holds the mixer's settings and each ingredient's
// doser settings: delays and times in seconds (stored in hundredths, the mixer's in tenths), speeds with one
// decimal (stored in tenths). A tea-brewer step offers only its infusion time, its water speed and the powder
// delays.
StepBaseView {
    id: root

    readonly property bool isTeaBrewer: step !== null
                                        && step.type === Editor.AbstractPreparationStep.TeaBrewerPreparation
    readonly property bool isInstant: step !== null && step.type === Editor.AbstractPreparationStep.InstantPreparation
    // 0 absolute mixer time, 1 relative mixer time, 2 relative mixer amount.
    readonly property int mixerMode: !isInstant ? -1
                                                : step.mixerAbsoluteMixTime ? Editor.InstantPreparationStep.AbsoluteMixerTime
                                                : step.mixerDoseUnity === Editor.AbstractPreparationStep.SIUnityDose
                                                  ? Editor.InstantPreparationStep.RelativeMixerAmount
                                                  : Editor.InstantPreparationStep.RelativeMixerTime
    readonly property string timeUnit: step ? step.doseUnityToString(Editor.AbstractPreparationStep.TimeUnityDose) : ""
    readonly property string volumeUnit: step ? step.doseUnityToString(Editor.AbstractPreparationStep.SIUnityDose) : ""

    // A new mode keeps the mixer time inside the mode's range (a relative amount is negative).
    function setMixerMode(mode) {
        if (!isInstant)
            return
        var time = step.mixerTime
        if (mode === Editor.InstantPreparationStep.AbsoluteMixerTime) {
            step.mixerAbsoluteMixTime = true
            step.mixerTime = Math.min(Math.max(time, 0), 300)
        } else if (mode === Editor.InstantPreparationStep.RelativeMixerTime) {
            step.mixerAbsoluteMixTime = false
            step.mixerTime = Math.min(Math.max(time, 0), 50)
            step.mixerDoseUnity = Editor.AbstractPreparationStep.TimeUnityDose
        } else if (mode === Editor.InstantPreparationStep.RelativeMixerAmount) {
            step.mixerAbsoluteMixTime = false
            step.mixerTime = Math.min(Math.max(time, -30), -1)
            step.mixerDoseUnity = Editor.AbstractPreparationStep.SIUnityDose
        }
    }

    specificParam: Column {
        objectName: "instantAdvanced"
        spacing: 5

        StepValueRow {
            objectName: "initialDelayRow"
            visible: root.isInstant
            label: qsTr("Initial Delay") + tr.bind
            description: qsTr("Set Initial Delay in s") + tr.bind
            min: 0
            max: 30
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("s.") + tr.bind
            shownValue: root.step ? root.step.initialDelay / 100 : 0
            onEntered: root.step.initialDelay = Math.round(value * 100)
        }

        StepValueRow {
            objectName: "infusionTimeRow"
            visible: root.isTeaBrewer
            label: qsTr("Infusion Time") + tr.bind
            description: qsTr("Set Infusion Time in s") + tr.bind
            min: 0
            max: 10
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("s.") + tr.bind
            shownValue: root.isTeaBrewer ? root.step.infusionTime / 100 : 0
            onEntered: root.step.infusionTime = Math.round(value * 100)
        }

        StepValueRow {
            objectName: "mixerDelayRow"
            visible: root.isInstant
            label: qsTr("Mixer delay") + tr.bind
            description: qsTr("Set Mixer delay in s") + tr.bind
            min: root.isInstant ? root.step.mixerMinDelay / 10 : 0
            max: 10
            decimalPoint: root.isInstant && root.step.mixerDelayUnity === Editor.AbstractPreparationStep.TimeUnityDose
                          ? 1 : 0
            stepValue: decimalPoint > 0 ? 0.1 : 1
            unitText: root.isInstant ? root.step.doseUnityToString(root.step.mixerDelayUnity) : ""
            shownValue: root.isInstant ? root.step.mixerDelay / 10 : 0
            onEntered: root.step.mixerDelay = Math.round(value * 10)
        }

        StepChoiceRow {
            objectName: "mixerModeRow"
            visible: root.isInstant
            label: qsTr("Mixer time/amount mode") + tr.bind
            description: qsTr("Choose  mixer time/amount mode") + tr.bind
            dialogTitle: qsTr("Choose  mixer time/amount mode from the list") + tr.bind
            translateEntries: false
            entries: [qsTr("Absolute mixer time") + tr.bind, qsTr("Relative mixer time") + tr.bind,
                      qsTr("Relative mixer amount") + tr.bind]
            shownIndex: root.mixerMode
            onChosen: root.setMixerMode(index)
        }

        StepValueRow {
            objectName: "absoluteMixerTimeRow"
            visible: root.mixerMode === Editor.InstantPreparationStep.AbsoluteMixerTime
            label: qsTr("Absolute mixer time") + tr.bind
            description: qsTr("Set absolute Mixer time in s") + tr.bind
            min: 0
            max: 30
            decimalPoint: 1
            stepValue: 0.5
            unitText: root.timeUnit
            shownValue: root.isInstant ? root.step.mixerTime / 10 : 0
            onEntered: root.step.mixerTime = Math.round(value * 10)
        }

        StepValueRow {
            objectName: "relativeMixerTimeRow"
            visible: root.mixerMode === Editor.InstantPreparationStep.RelativeMixerTime
            label: qsTr("Relative mixer time") + tr.bind
            description: qsTr("Set Mixer time in s") + tr.bind
            min: 0
            max: 5
            decimalPoint: 1
            stepValue: 0.5
            unitText: root.timeUnit
            shownValue: root.isInstant ? root.step.mixerTime / 10 : 0
            onEntered: root.step.mixerTime = Math.round(value * 10)
        }

        StepValueRow {
            objectName: "relativeMixerAmountRow"
            visible: root.mixerMode === Editor.InstantPreparationStep.RelativeMixerAmount
            label: qsTr("Relative mixer amount") + tr.bind
            description: qsTr("Set Mixer time in ml") + tr.bind
            min: -30
            max: -1
            unitText: root.volumeUnit
            shownValue: root.isInstant ? root.step.mixerTime : 0
            onEntered: root.step.mixerTime = Math.round(value)
        }

        StepChoiceRow {
            objectName: "mixerSpeedRow"
            visible: root.isInstant && !(root.settings !== null && root.settings.isMixer220V)
            label: qsTr("Mixer speed") + tr.bind
            description: qsTr("Mixing speed (low / medium / high). You can define the mixing speed according to the product quality you wish.")
                         + tr.bind
            dialogTitle: qsTr("Mixer speed") + tr.bind
            entries: root.editor ? root.editor.mixerSpeedsTypes : []
            shownIndex: root.isInstant ? root.step.mixerSpeed : -1
            onChosen: root.step.mixerSpeed = index
        }

        StepValueRow {
            objectName: "waterQueueRow"
            visible: root.isInstant && root.physicalMachine !== null && !root.physicalMachine.hasInstantBoiler
            label: qsTr("Water queue") + tr.bind
            description: qsTr("Set Water queue in ml") + tr.bind
            min: 0
            max: root.settings && root.settings.waterQueueLimt !== 0 ? root.settings.waterQueueLimt
                                                                    : root.step ? root.step.water.dose - 1 : 0
            unitText: qsTr("ml") + tr.bind
            shownValue: root.isInstant ? root.step.waterQueue : 0
            onEntered: root.step.waterQueue = Math.round(value)
        }

        StepValueRow {
            objectName: "waterSpeedRow"
            visible: root.step !== null && root.step.hasWaterSpeed
            label: qsTr("Water Speed") + tr.bind
            description: qsTr("Set Water speed") + tr.bind
            min: root.waterSpeedMin(root.step)
            max: root.waterSpeedMax(root.step)
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("ml/s") + tr.bind
            shownValue: root.step ? root.step.water.speed / 10 : 0
            onEntered: root.step.water.speed = Math.round(value * 10)
        }

        Repeater {
            model: root.step ? root.step.ingredients : []

            Column {
                id: ingredientRows

                property QtObject ingredient: modelData
                readonly property bool decaf: ingredient !== null && ingredient.powderCycle === Editor.InstantIngredient.CycleDecaf

                objectName: "instantIngredient" + index
                width: parent ? parent.width : 0
                spacing: 5

                StepIngredientHeader {
                    objectName: "ingredientHeader"
                    visible: !root.isTeaBrewer
                    step: root.step
                    ingredient: ingredientRows.ingredient
                    index: model.index
                    caption: qsTr("Ingredient") + tr.bind
                    removeTitle: qsTr("Remove ingredient") + tr.bind
                }

                StepValueRow {
                    objectName: "powderDelayRow"
                    visible: !ingredientRows.decaf
                    label: qsTr("Powder Delay") + tr.bind
                    description: qsTr("Set delay from powder to water") + tr.bind
                    min: ingredientRows.ingredient ? ingredientRows.ingredient.minPowderDelay / 100 : 0
                    max: ingredientRows.ingredient && ingredientRows.ingredient.maxPowderDelay !== undefined
                         ? ingredientRows.ingredient.maxPowderDelay / 100 : 10
                    decimalPoint: 1
                    stepValue: 0.1
                    unitText: qsTr("s.") + tr.bind
                    shownValue: ingredientRows.ingredient && ingredientRows.ingredient.powderDelay !== undefined
                                ? ingredientRows.ingredient.powderDelay / 100 : 0
                    onEntered: ingredientRows.ingredient.powderDelay = Math.round(value * 100)
                }

                StepValueRow {
                    objectName: "powderStepsRow"
                    visible: !root.isTeaBrewer
                    label: qsTr("Steps") + tr.bind
                    description: qsTr("Set number of steps for powder erogation") + tr.bind
                    min: 1
                    max: 6
                    shownValue: ingredientRows.ingredient && ingredientRows.ingredient.powderSteps !== undefined
                                ? ingredientRows.ingredient.powderSteps : 1
                    onEntered: ingredientRows.ingredient.powderSteps = Math.round(value)
                }

                StepCheckRow {
                    objectName: "powderCycleRow"
                    visible: !root.isTeaBrewer
                    label: qsTr("Powder Dec Cycle") + tr.bind
                    description: qsTr("Set erogation of powder before water if it's checked") + tr.bind
                    shownValue: ingredientRows.decaf
                    onToggledByUser: ingredientRows.ingredient.powderCycle = checked
                                     ? Editor.InstantIngredient.CycleDecaf : Editor.InstantIngredient.CycleRegular
                }

                StepValueRow {
                    objectName: "powderSpeedRow"
                    visible: !root.isTeaBrewer && ingredientRows.ingredient !== null && ingredientRows.ingredient.isValid
                             && !ingredientRows.ingredient.is220canister()
                    label: qsTr("Powder speed") + tr.bind
                    description: qsTr("Set powder speed") + tr.bind
                    min: ingredientRows.ingredient && ingredientRows.ingredient.minPowderSpeed !== undefined
                         ? ingredientRows.ingredient.minPowderSpeed / 10 : 0
                    max: ingredientRows.ingredient && ingredientRows.ingredient.maxPowderSpeed !== undefined
                         ? ingredientRows.ingredient.maxPowderSpeed / 10 : 0
                    decimalPoint: 1
                    stepValue: 0.1
                    unitText: qsTr("gr/s.") + tr.bind
                    shownValue: ingredientRows.ingredient && ingredientRows.ingredient.powderSpeed !== undefined
                                ? ingredientRows.ingredient.powderSpeed / 10 : 0
                    onEntered: ingredientRows.ingredient.powderSpeed = Math.round(value * 10)
                }
            }
        }
    }
}
