import QtQuick 2.15
import com.zt 1.0
import "../../../Components"

// The powder dose range of one customisation: the minimum and maximum percentages of the dose, the step of the
// full dose and, for instant powder strength, the canister the dose is taken from; a warning while some choice
// asks more than a canister gives.
Column {
    id: root

    property QtObject customization: null
    property QtObject adjustment: null
    property QtObject recipe: null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property int type: customization ? customization.type : -1
    readonly property int steps: customization ? customization.stepsCount : 0
    readonly property bool noSugarStep: typeof guiSettings !== "undefined" && guiSettings !== null
                                        && guiSettings.hasNoSugarStep
    readonly property var canisterNames: recipe ? recipe.instantListNameOfCanistersNeeded : []
    // Checked again whenever a value the doses depend on changes.
    readonly property bool dosageValid: dosageValidFor(adjustment ? adjustment.powderDeltaMin : 0,
                                                       adjustment ? adjustment.powderDeltaMax : 0,
                                                       adjustment ? adjustment.canisterIdIndex : 0, steps,
                                                       customization ? customization.hundredPercentIndex : 0)

    function dosageValidFor() {
        return editor === null || adjustment === null || editor.isCustomizationDosageValid(recipe, adjustment)
    }

    width: parent ? parent.width : 0
    spacing: 10

    TechnicalPickerWithKeypadRow {
        id: minimum

        objectName: "powderMinimum"
        width: parent.width
        visible: root.steps > 2
        enabled: !(root.type === RecipeCustomization.Sugar && root.noSugarStep)
                 && root.type !== RecipeCustomization.MilkFourSteps
        //: Lowest share of the powder dose, in percent
        label: qsTr("Powder minimum (%)") + tr.bind
        min: root.adjustment ? root.adjustment.powderMinLimits.min : 0
        max: root.adjustment ? root.adjustment.powderMinLimits.max : 100
        initialValue: root.adjustment ? root.adjustment.powderDeltaMin : 0
        onValueChangedByUser: {
            if (root.adjustment)
                root.adjustment.setPowderDeltaMin(value)
            reset()
        }
    }

    HundredPercentIndexRow {
        objectName: "powderHundredPercentIndex"
        customization: root.customization
    }

    TechnicalPickerWithKeypadRow {
        id: maximum

        objectName: "powderMaximum"
        width: parent.width
        //: Highest share of the powder dose, in percent
        label: qsTr("Powder maximum (%)") + tr.bind
        min: root.adjustment ? root.adjustment.powderMaxLimits.min : 0
        max: root.adjustment ? root.adjustment.powderMaxLimits.max : 100
        initialValue: root.adjustment ? root.adjustment.powderDeltaMax : 0
        onValueChangedByUser: {
            if (root.adjustment)
                root.adjustment.setPowderDeltaMax(value)
            reset()
        }
    }

    TechnicalComboBoxWithDialogRow {
        id: canister

        objectName: "powderCanister"
        width: parent.width
        visible: root.customization !== null && root.customization.isModifiable
        enabled: root.canisterNames.length > 1
        label: qsTr("Ingredient from canister") + tr.bind
        dialogTitle: qsTr("Ingredient from canister") + tr.bind
        model: root.canisterNames
        initialValue: root.editor && root.adjustment ? root.editor.canisterNameFromLogicalId(root.adjustment.canisterIdIndex)
                                                     : ""
        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
        onSelectionChangedByUser: {
            if (root.adjustment && root.recipe)
                root.adjustment.setCanisterIdFromInt(root.recipe.canisterLogicalIdFromIndex(index))
            reset()
        }
    }

    Text {
        objectName: "powderDosageWarning"
        width: parent.width
        visible: !root.dosageValid
        text: qsTr("Warning ! At least one customization leads to an\ningredient exceeding maximum quantity") + tr.bind
        color: "red"
        wrapMode: Text.Wrap
        font.pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                        ? techStyle.body1FontPixelSize : 20
    }
}
