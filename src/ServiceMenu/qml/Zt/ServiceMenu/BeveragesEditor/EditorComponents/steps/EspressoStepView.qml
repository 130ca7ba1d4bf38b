import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0 as Editor

// The page of an espresso step (espresso, fresh-brew espresso and the customer firm's espresso). Its Advanced tab
// holds the brewer's settings: delays and times in seconds (stored in hundredths or tenths), speeds and the
// K factor with one decimal (stored in tenths), forces and duties in percent. The customer firm's espresso offers
// only the initial delay and the water speed.
StepBaseView {
    id: root

    readonly property bool isTossani: currentStep !== null
                                      && currentStep.type === Editor.AbstractPreparationStep.EspressoTossaniPreparation
    // A step in the low-pressure (fresh-brew) position.
    readonly property bool isLowPressure: currentStep !== null && !isTossani
                                          && currentStep.currentProfile === Editor.EspressoPreparationStep.LowCurrent
                                          && settings !== null && settings.hasFbBrewerPosition()
    readonly property bool squeezing: currentStep !== null && !isTossani && currentStep.squeezeEnabled
    readonly property bool hasQ6100Horeca: physicalMachine !== null && physicalMachine.hasQ6100Horeca
    readonly property bool tamberTossani: typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                          && gGuiEnv.isTamberTossani()
    readonly property string doseUnit: currentStep ? currentStep.doseUnityToString(currentStep.doseUnity) : ""

    function indexOfText(texts, text) {
        for (var i = 0; texts && i < texts.length; ++i) {
            if (texts[i] === text)
                return i
        }
        return -1
    }

    specificParam: Column {
        objectName: "espressoAdvanced"
        spacing: 5

        StepValueRow {
            objectName: "initialDelayRow"
            label: (root.sirkoBoard ? qsTr("Event start delay") : qsTr("Initial Delay")) + tr.bind
            description: qsTr("Set Initial Delay in s") + tr.bind
            min: 0
            max: root.sirkoBoard ? 40 : 30
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("s.") + tr.bind
            shownValue: root.currentStep ? root.currentStep.initialDelay / 100 : 0
            onEntered: root.currentStep.initialDelay = Math.round(value * 100)
        }

        StepValueRow {
            objectName: "waterSpeedRow"
            visible: root.currentStep !== null && root.currentStep.hasWaterSpeed
            label: qsTr("Water Speed") + tr.bind
            description: qsTr("Set Water speed") + tr.bind
            min: 5
            max: 30
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("cc/sec.") + tr.bind
            shownValue: root.currentStep ? root.currentStep.water.speed / 10 : 0
            onEntered: root.currentStep.water.speed = Math.round(value * 10)
        }

        StepCheckRow {
            objectName: "squeezeEnabledRow"
            visible: root.currentStep !== null && !root.isTossani
            label: (root.sirkoBoard ? qsTr("Cake drying") : qsTr("Squeezing enabled")) + tr.bind
            description: qsTr("With this parameter you can enable (ON) or disable (OFF) the squeezing of the coffee cake")
                         + tr.bind
            shownValue: root.currentStep ? root.currentStep.squeezeEnabled : false
            onToggledByUser: root.currentStep.squeezeEnabled = checked
        }

        StepValueRow {
            objectName: "squeezeDownRow"
            visible: root.squeezing && root.settings !== null && root.settings.hasSqueezeAdvancedConfig
            label: qsTr("Squeeze down force") + tr.bind
            description: qsTr("With this parameter you can set, in percentage, the squeezing speed of the upper piston at the end of the selection if the parameter Sqz enabled is set to ON. <br> Higher is the value, higher will be the moving down speed of the upper piston. <br>This parameter must be set together with the squeeze rest force in order to set the best squeeze of the coffee cake and should be lower or equal to the squeeze rest force.")
                         + tr.bind
            min: 40
            max: 100
            unitText: "%"
            shownValue: root.currentStep ? root.currentStep.squeezePwmDown : 0
            onEntered: root.currentStep.squeezePwmDown = Math.round(value)
        }

        StepValueRow {
            objectName: "squeezeRestRow"
            visible: root.squeezing && root.settings !== null && root.settings.hasSqueezeAdvancedConfig
            label: qsTr("Squeeze rest force") + tr.bind
            description: qsTr("With this parameter you can set, in percentage, the squeezing force of the upper piston during the squeezing of the coffee cake. <br>This parameter must be set together with the squeeze down force in order to set the best squeeze of the coffee cake and should be higher or equal to the squeeze down force.")
                         + tr.bind
            min: 40
            max: 100
            unitText: "%"
            shownValue: root.currentStep ? root.currentStep.squeezePwmRest : 0
            onEntered: root.currentStep.squeezePwmRest = Math.round(value)
        }

        StepChoiceRow {
            objectName: "squeezeLevelRow"
            visible: root.squeezing && root.settings !== null && root.settings.hasSqueezeSimpleConfig
            label: qsTr("Squeezing cake level") + tr.bind
            description: qsTr("With this profile you can set Squeezing cake level") + tr.bind
            dialogTitle: qsTr("Squeezing cake level") + tr.bind
            entries: root.editor ? root.editor.squeezeLevelTypes : []
            shownIndex: root.currentStep ? root.currentStep.squeezeLevel : -1
            onChosen: root.currentStep.squeezeLevel = index
        }

        StepValueRow {
            objectName: "squeezeStartRow"
            visible: root.isLowPressure
            label: qsTr("Squeeze start") + tr.bind
            description: qsTr("With this parameter you can set the percentage of infusion in Fresh brew position, the rest is made in Espresso position (High pressure). <br>You can change this parameter if you want some cream on the coffee. For example if you set the value to 80% and the water dose is 100 ml, 80 ml of coffee will flow from the FB outlet, because the brewer is starting in the low pressure position, and after the brewer will move down in the high pressure position and 20 ml of coffee will flow from the ES outlet.")
                         + tr.bind
            min: 0
            max: 100
            unitText: "%"
            shownValue: root.currentStep ? root.currentStep.squeezeStartPercent : 0
            onEntered: root.currentStep.squeezeStartPercent = Math.round(value)
        }

        StepValueRow {
            objectName: "kPressureRow"
            visible: root.isLowPressure
            label: qsTr("K Conversion factor") + tr.bind
            description: qsTr("With this parameter you can modify the first opening of the third way valve, in order to reduce the pressure inside the infusion chamber during one low pressure selection (FB) and avoid the switching of the coffee flow from the FB outlet to the ES outlet. <br>Higher is the value, earlier will be the first opening of the third way valve. Setting to zero this value you can switch to OFF this function.")
                         + tr.bind
            min: 0
            max: 50
            decimalPoint: 1
            stepValue: 0.1
            shownValue: root.currentStep ? root.currentStep.kPressure / 10 : 0
            onEntered: root.currentStep.kPressure = Math.round(value * 10)
        }

        StepValueRow {
            objectName: "kPressureDutyRow"
            visible: root.isLowPressure
            label: qsTr("Valve open duty") + tr.bind
            description: qsTr("With this parameter you can set the duration, in percentage of the Valve open period, of the opening of the third way valve. <br>This parameter must be set together with parameters K Conversion factor and Valve open period in order to reduce the pressure inside the infusion chamber during one low pressure selection (FB) and avoid the switching of the coffee flow from the FB outlet to the ES outlet. <br>Higher is the value, higher will be the time that the third way will stay open. <br>For example, if you set the valve open period to 6 seconds and the valve open duty to 10%, the third way valve stays open for 0.6 sec every 6 seconds.")
                         + tr.bind
            min: 0
            max: 100
            unitText: "%"
            shownValue: root.currentStep ? root.currentStep.kPressureDuty : 0
            onEntered: root.currentStep.kPressureDuty = Math.round(value)
        }

        StepValueRow {
            objectName: "kPressurePeriodRow"
            visible: root.isLowPressure
            label: qsTr("Valve open period") + tr.bind
            description: qsTr("With this parameter you can set the cycle duration, in ms, of the third way valve. <br>For cycle duration we intend the time between the starting of one opening and the next one. <br>This parameter must be set together with parameters K Conversion factor and Valve open duty in order to reduce the pressure inside the infusion chamber during one low pressure selection (FB) and avoid the switching of the coffee flow from the FB outlet to the ES outlet. <br>Higher is the value, lower will be the number of times that the third way will be open.")
                         + tr.bind
            min: 0
            max: 10
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("s.") + tr.bind
            shownValue: root.currentStep ? root.currentStep.kPressurePeriod / 100 : 0
            onEntered: root.currentStep.kPressurePeriod = Math.round(value * 100)
        }

        StepValueRow {
            objectName: "limitTachoRow"
            visible: root.isLowPressure
            label: qsTr("Limit Tacho Value") + tr.bind
            description: qsTr("With this parameter you can change the position of the brewer and so of the upper piston in low pressure position. <br>Higher is the value, lower is the position of the upper piston.")
                         + tr.bind
            min: 405
            max: 500
            shownValue: root.currentStep ? root.currentStep.limitTachoValue : 0
            onEntered: root.currentStep.limitTachoValue = Math.round(value)
        }

        StepValueRow {
            objectName: "preInfusionTimeRow"
            visible: root.currentStep !== null && !root.isTossani
            label: (root.sirkoBoard ? qsTr("Pre-brewing time") : qsTr("Pre-Infusion Time")) + tr.bind
            description: qsTr("With this parameter you can set the pre-infusion time") + tr.bind
            min: 0
            max: root.sirkoBoard ? 3 : 10
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("s.") + tr.bind
            shownValue: root.currentStep ? root.currentStep.preInfusionTime / 10 : 0
            onEntered: root.currentStep.preInfusionTime = Math.round(value * 10)
        }

        StepValueRow {
            objectName: "preInfusionDoseRow"
            visible: root.currentStep !== null && !root.isTossani
            label: (root.sirkoBoard ? qsTr("Pre-brewing water dose") : qsTr("Pre-Infusion Dose")) + tr.bind
            description: qsTr("With this parameter you can set the water dose of the pre-infusion, in ml.") + tr.bind
            min: 0
            max: root.sirkoBoard ? 20 : 100
            unitText: root.doseUnit
            shownValue: root.currentStep ? root.currentStep.preInfusionDose : 0
            onEntered: root.currentStep.preInfusionDose = Math.round(value)
        }

        StepChoiceRow {
            objectName: "currentProfileRow"
            visible: root.currentStep !== null && !root.isTossani && (!root.hasQ6100Horeca || root.sirkoBoard)
            label: (root.sirkoBoard ? qsTr("Piston Pressure") : qsTr("Brewer position")) + tr.bind
            description: (root.sirkoBoard
                          ? qsTr("With this profile you can set current limit in brewer closing chamber movement")
                          : qsTr("With this current profile you can set Espresso or FB step")) + tr.bind
            dialogTitle: (root.sirkoBoard ? qsTr("Current Profile") : qsTr("Brewer position")) + tr.bind
            entries: root.editor ? root.editor.currentsTypes : []
            shownIndex: root.currentStep ? root.currentStep.currentProfile : -1
            onChosen: root.currentStep.currentProfile = index
        }

        StepCheckRow {
            objectName: "doubleShotRow"
            visible: root.currentStep !== null && !root.isTossani && root.physicalMachine !== null
                     && root.physicalMachine.espressoBrewerType === EspressoSettings.BrewerQ6100SmallType
                     && (!(root.machineState && root.machineState.isTossani) || root.tamberTossani)
            label: qsTr("Double shot") + tr.bind
            description: qsTr("With this parameter you can enable (ON) or disable (OFF) the double shot of espresso step (dose x2)")
                         + tr.bind
            shownValue: root.currentStep ? !!root.currentStep.isDoubleShot : false
            onToggledByUser: root.currentStep.isDoubleShot = checked ? 1 : 0
        }

        // The entries name the medium and the high current: an entry stores the current it names.
        StepChoiceRow {
            objectName: "extractionPressureRow"
            visible: root.currentStep !== null && !root.isTossani && root.hasQ6100Horeca && root.settings !== null
                     && root.settings.hasEspressoExtractionPressureConfig
            label: qsTr("Extraction pressure") + tr.bind
            description: qsTr("With this current profile you can set extraction pressure") + tr.bind
            dialogTitle: qsTr("Extraction pressure") + tr.bind
            entries: root.editor ? root.editor.currentPressureTypes : []
            shownIndex: root.currentStep ? root.indexOfText(entries, root.currentStep.readablePressureCurrent) : -1
            onChosen: root.currentStep.readablePressureCurrent = entries[index]
        }

        Repeater {
            model: root.currentStep ? root.currentStep.ingredients : []

            Column {
                id: ingredientRows

                property QtObject ingredient: modelData

                objectName: "espressoIngredient" + index
                width: parent ? parent.width : 0
                spacing: 5
                visible: !root.isTossani && ingredient !== null
                         && ingredient.type === Editor.AbstractIngredient.InstantPowder

                StepIngredientHeader {
                    objectName: "ingredientHeader"
                    step: root.currentStep
                    ingredient: ingredientRows.ingredient
                    index: model.index
                    caption: qsTr("Ingredient") + tr.bind
                    removeTitle: qsTr("Remove ingredient") + tr.bind
                }

                StepValueRow {
                    objectName: "powderSpeedRow"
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
