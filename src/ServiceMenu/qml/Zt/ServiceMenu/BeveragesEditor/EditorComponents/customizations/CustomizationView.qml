import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "../../../Components"
import ".."

// The page body of one customisation of a recipe: its name, steps, default, cost variation, the prices of the
// beverages using the recipe, the customer's slider and its adjustments. Values go straight into the
// customisation and its adjustments; the recipe editor saves or discards the recipe. Without a recipe (the
// sugar pre-selection) there is neither a delete button nor a price table.
Item {
    id: root

    property QtObject customization: null
    property var adjustments: []
    property QtObject recipe: null

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject paymentObject: typeof payment !== "undefined" ? payment : null
    readonly property QtObject currentConfig: typeof configurationManager !== "undefined" && configurationManager
                                              ? configurationManager.configuration : null
    readonly property int type: customization ? customization.type : RecipeCustomization.NoTypeCustomization
    readonly property int steps: customization ? customization.stepsCount : 0
    readonly property int decimals: paymentObject ? paymentObject.decimals : 0
    readonly property real priceFactor: Math.pow(10, decimals)
    readonly property bool freeVend: paymentObject !== null && paymentObject.freeVend
    // The Executive variants other than the standard one price in lines.
    readonly property bool linePrices: paymentObject !== null
                                       && paymentObject.generalProtocol === Payment.GeneralProtocolExe
                                       && paymentObject.executiveType !== Payment.ExecutiveTypeStandard
    readonly property int maximumPrice: currentConfig && currentConfig.paymentSettings
                                        ? currentConfig.paymentSettings.maximumPrice : 0
    readonly property bool sugarPreselectionUsed: currentConfig !== null && currentConfig.generalSettings !== null
                                                  && currentConfig.generalSettings.directSelectionSettings !== null
                                                  && currentConfig.generalSettings.directSelectionSettings.useSugarPreselection
    readonly property string languageName: typeof guiManager !== "undefined" && guiManager
                                           && guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
    readonly property bool noCup: type === RecipeCustomization.NoCup
    // The two step counts offered for the kind, empty when the count is fixed.
    readonly property var stepCounts: !customization || !customization.isStepsCountSettable ? []
                                      : type === RecipeCustomization.Sugar ? [4, 6]
                                      : type === RecipeCustomization.Chocolate
                                        || type === RecipeCustomization.InstantPowderStrength ? [2, 3] : []
    // The customer's slider comes with the GUI package: without one loaded there is no preview.
    readonly property string sliderFile: "qrc:/view/pages/elements/CustomizationSlider.qml"
    readonly property bool sliderPresent: sliderAvailable(typeof guiPackageManager !== "undefined"
                                                          && guiPackageManager ? guiPackageManager.packageName : "")
    property bool adjustmentsShown: true

    signal deleted()

    function sliderAvailable(packageName) {
        return packageName !== "" && typeof fileSystemUtility !== "undefined" && fileSystemUtility !== null
                && fileSystemUtility.fileExists(sliderFile.substring(3))
    }

    function stepCountDescription(count) {
        switch (type) {
        case RecipeCustomization.Sugar:
            return count === 4 ? qsTr("4 steps for sugar customization") + tr.bind
                               : qsTr("6 steps for sugar customization") + tr.bind
        case RecipeCustomization.Chocolate:
            return count === 2 ? qsTr("2 steps for chocolate customization") + tr.bind
                               : qsTr("3 steps for chocolate customization") + tr.bind
        default:
            return count === 2 ? qsTr("2 steps for instant powder customization") + tr.bind
                               : qsTr("3 steps for instant powder customization") + tr.bind
        }
    }

    // A new step count; for chocolate and instant powder strength the powder minimums start again from their
    // defaults, the adjustments hidden meanwhile.
    function setStepsCount(count) {
        if (!customization || customization.stepsCount === count)
            return
        var resetsMinimum = type === RecipeCustomization.Chocolate || type === RecipeCustomization.InstantPowderStrength
        if (resetsMinimum)
            adjustmentsShown = false
        customization.stepsCount = count
        if (resetsMinimum) {
            for (var i = 0; adjustments && i < adjustments.length; ++i) {
                var adjustment = adjustments[i]
                if (adjustment && adjustment.type === AbstractCustomizationAdjustment.PowderDosage)
                    adjustment.setPowderDeltaMin(count === 2 ? adjustment.defaultPowderDeltaMinHundredPerCent
                                                             : adjustment.defaultPowderDeltaMin)
            }
            adjustmentsShown = true
        }
    }

    function askDelete() {
        if (!customization || !recipe || typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Confirm delete") + tr.bind
        globalConfirmDialog.text = qsTr("You are going to delete the customization ") + customization.name
                + qsTr(".<br>Are you sure to delete  it ?") + tr.bind
        globalConfirmDialog.target = deleting
        globalConfirmDialog.show()
    }

    function adjustmentFile(adjustment) {
        if (!adjustment)
            return ""
        switch (adjustment.type) {
        case AbstractCustomizationAdjustment.PreparationStep:
            return "StepAdjustment.qml"
        case AbstractCustomizationAdjustment.PowderDosage:
            return "PowderAdjustmentView.qml"
        case AbstractCustomizationAdjustment.WaterDosage:
            return "WaterAdjustmentView.qml"
        case AbstractCustomizationAdjustment.TotalQuantity:
            return "TotalQuantityAdjustmentView.qml"
        default:
            return ""
        }
    }

    objectName: "customizationView"
    width: parent ? parent.width : 0
    height: content.height

    QtObject {
        id: deleting

        function confirmed() {
            if (root.recipe && root.customization && root.recipe.removeCustomization(root.customization))
                root.deleted()
        }
    }

    Column {
        id: content

        width: parent.width
        spacing: 10

        TechnicalImageButtonRow {
            objectName: "customizationDelete"
            width: parent.width
            visible: root.recipe !== null
            label: qsTr("Delete") + tr.bind
            image: "qrc:/Zt/ServiceMenu/images/delete.png"
            controlWidth: controlHeight
            onClicked: root.askDelete()
        }

        TechnicalTextFieldRow {
            id: uniqueName

            objectName: "customizationUniqueName"
            width: parent.width
            label: qsTr("Unique name") + tr.bind
            description: qsTr("Set name of customization, displayed on user side, and in editor") + tr.bind
            maximumLength: 25
            initialValue: root.customization ? root.customization.name : ""
            onTextChangedByUserInRow: {
                if (!root.customization)
                    return
                root.customization.name = textFieldText
                if (root.editor)
                    root.editor.setCustomizationTranslatedName(root.customization, root.customization.translatedName)
                reset()
            }
        }

        TechnicalTextFieldRow {
            id: displayName

            objectName: "customizationDisplayName"
            width: parent.width
            label: qsTr("Display name") + " (" + root.languageName + ")" + tr.bind
            initialValue: root.customization ? root.customization.translatedName : ""
            onTextChangedByUserInRow: {
                if (root.customization && root.editor)
                    root.editor.setCustomizationTranslatedName(root.customization, textFieldText)
            }
        }

        TechnicalLabelTextRow {
            objectName: "customizationStepCount"
            width: parent.width
            visible: !root.noCup
            label: qsTr("Step Count") + tr.bind
            description: qsTr("Number of step for customization") + tr.bind
            text: root.stepCounts.length === 0 ? String(root.steps) : ""
        }

        Repeater {
            objectName: "customizationStepCounts"
            model: root.noCup ? [] : root.stepCounts

            TechnicalCheckBoxRow {
                readonly property int count: modelData

                objectName: "customizationStepCount" + count
                width: root.width
                label: String(count)
                description: root.stepCountDescription(count)
                enabled: root.type !== RecipeCustomization.Sugar || !root.sugarPreselectionUsed
                initialValue: root.steps === count
                onCheckedChangedByUser: {
                    root.setStepsCount(count)
                    reset()
                }
            }
        }

        TechnicalPickerWithKeypadRow {
            objectName: "customizationDefaultValue"
            width: parent.width
            visible: root.type !== RecipeCustomization.CupSize && !root.noCup && root.type !== RecipeCustomization.CupType
            label: qsTr("Default Value") + tr.bind
            description: qsTr("Default value for customization") + tr.bind
            min: 0
            max: Math.max(0, root.steps - 1)
            initialValue: root.customization ? root.customization.defaultValue : 0
            onValueChangedByUser: {
                if (root.customization)
                    root.customization.defaultValue = value
                reset()
            }
        }

        TechnicalPickerWithKeypadRow {
            objectName: "customizationCostVariation"
            width: parent.width
            visible: !root.freeVend && !root.linePrices
            label: qsTr("Cost Variation") + tr.bind
            description: qsTr("Set cost variation induced by the selection of customization") + tr.bind
            decimalPoint: root.decimals
            stepValue: 1 / root.priceFactor
            min: -root.maximumPrice / root.priceFactor
            max: root.maximumPrice / root.priceFactor
            initialValue: root.customization ? root.customization.costVariation / root.priceFactor : 0
            onValueChangedByUser: {
                if (root.customization)
                    root.customization.costVariation = Math.round(value * root.priceFactor)
                reset()
            }
        }

        TechnicalPickerWithKeypadRow {
            objectName: "customizationLineCostVariation"
            width: parent.width
            visible: !root.freeVend && root.linePrices
            label: qsTr("Cost Variation") + tr.bind
            description: qsTr("Set cost variation induced by the selection of customization") + tr.bind
            min: root.paymentObject ? -root.paymentObject.executiveMaxLine : 0
            max: root.paymentObject ? root.paymentObject.executiveMaxLine : 0
            initialValue: root.customization ? root.customization.lineCostVariation : 0
            onValueChangedByUser: {
                if (root.customization)
                    root.customization.lineCostVariation = Math.round(value)
                reset()
            }
        }

        CustomizationPriceTable {
            objectName: "customizationPriceTable"
            width: parent.width
            visible: root.recipe !== null && !root.freeVend && !root.linePrices
            customization: root.customization
            recipe: root.recipe
        }

        // The customer's slider as the customer sees it, passive.
        Item {
            id: preview

            readonly property real scaleFactor: previewLoader.item && previewLoader.item.width > width
                                                ? width / previewLoader.item.width : 1

            objectName: "customizationPreview"
            width: parent.width
            height: previewLoader.item ? previewLoader.item.height * scaleFactor : 0
            visible: previewLoader.active

            Rectangle {
                anchors.fill: parent
                color: "black"
            }

            Loader {
                id: previewLoader

                objectName: "customizationPreviewLoader"
                anchors.horizontalCenter: parent.horizontalCenter
                scale: preview.scaleFactor
                transformOrigin: Item.Top
                active: root.customization !== null && !root.noCup && root.sliderPresent
                source: active ? root.sliderFile : ""
                onLoaded: {
                    if (item.labelPosition !== undefined)
                        item.labelPosition = "top"
                }
            }

            Binding {
                target: previewLoader.item
                when: previewLoader.status === Loader.Ready
                property: "isPreview"
                value: true
            }
            Binding {
                target: previewLoader.item
                when: previewLoader.status === Loader.Ready
                property: "label"
                value: root.customization ? root.customization.translatedName : ""
            }
            Binding {
                target: previewLoader.item
                when: previewLoader.status === Loader.Ready
                property: "type"
                value: root.type
            }
            Binding {
                target: previewLoader.item
                when: previewLoader.status === Loader.Ready
                property: "steps"
                value: root.steps
            }
            Binding {
                target: previewLoader.item
                when: previewLoader.status === Loader.Ready
                property: "sliderType"
                value: root.customization ? root.customization.sliderType : 0
            }
            Binding {
                target: previewLoader.item
                when: previewLoader.status === Loader.Ready
                property: "current"
                value: root.customization ? root.customization.defaultValue : 0
            }
        }

        Column {
            objectName: "customizationAdjustments"
            width: parent.width
            spacing: 10
            visible: !root.noCup && root.adjustmentsShown

            Repeater {
                model: root.noCup ? [] : root.adjustments

                Loader {
                    readonly property QtObject adjustment: modelData

                    objectName: "customizationAdjustment" + index
                    width: root.width
                    source: root.adjustmentFile(adjustment)
                    onLoaded: {
                        item.customization = Qt.binding(function() { return root.customization })
                        item.adjustment = Qt.binding(function() { return adjustment })
                        item.recipe = Qt.binding(function() { return root.recipe })
                    }
                }
            }
        }

        CupTypeCustomization {
            objectName: "customizationCupType"
            width: parent.width
            visible: root.type === RecipeCustomization.CupType
            customization: visible ? root.customization : null
            recipe: root.recipe
        }
    }
}
