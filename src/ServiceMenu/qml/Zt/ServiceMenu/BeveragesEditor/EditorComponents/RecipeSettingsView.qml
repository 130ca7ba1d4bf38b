import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "../../Components"

// The recipe editor's root page: the cup filled by the steps with the timeline below it, then the recipe's own
// settings (names, dripping time, cup and stirrer, own cup, cross contamination, volume), the usage information
// and the test dispensing of the recipe.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    property QtObject recipe: editor ? editor.selectedRecipe : null
    readonly property QtObject physicalMachine: editor ? editor.physicalMachine : null
    readonly property QtObject layoutHelper: editor ? editor.physicalLayoutHelper : null
    readonly property QtObject machineObject: typeof machine !== "undefined" ? machine : null
    readonly property QtObject settingsObject: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property bool smallLayout: typeof appLayout !== "undefined" && appLayout !== null
                                        && appLayout.isSmall === true
    readonly property bool semiAutomatic: physicalMachine !== null && physicalMachine.isSemiautomatic
    readonly property bool machineErogating: machineObject !== null && machineObject.isErogating === true
    property QtObject suggestedCup: null
    readonly property int cupMaximum: suggestedCup ? suggestedCup.maximumQuantityMl : 0
    readonly property int volume: recipe ? recipe.volume : 0
    readonly property bool cupTooSmall: suggestedCup !== null && volume > cupMaximum
    readonly property bool parallelSteps: (settingsObject !== null && settingsObject.hasParallelStepSupport === true)
                                          || (machineObject !== null
                                              && machineObject.hydraulicCircuit === Machine.VeltaMiravelPlusFullInstant)
    readonly property alias cupPicture: cup
    readonly property alias timeline: timeline
    readonly property alias bubble: bubble
    readonly property alias usageDialog: usageDialog
    readonly property bool sugarNoteVisible: recipe !== null && recipe.customizationByType(RecipeCustomization.Sugar) !== null
                                             && hasInstantSugarStep()

    signal editStepClicked(int stepIndex)
    signal nameChanged()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function updateCup() {
        suggestedCup = editor && recipe ? editor.suggestCupType() : null
    }

    function hasInstantSugarStep() {
        if (!recipe)
            return false
        var steps = recipe.steps
        for (var s = 0; s < steps.length; ++s) {
            var ingredients = steps[s].ingredients
            for (var i = 0; ingredients && i < ingredients.length; ++i) {
                if (ingredients[i].canisterId === Canister.InstantSugarCanister)
                    return true
            }
        }
        return false
    }

    function resetTimeline() {
        if (bubble)
            bubble.visible = false
        timeline.reset()
    }

    function resetRows() {
        uniqueName.reset()
        displayName.reset()
        dripping.reset()
        dropCup.reset()
        dropStirrer.reset()
        ownCup.reset()
        crossContamination.reset()
    }

    function applyName(text) {
        if (!recipe || !editor)
            return
        if (editor.checkRecipeDuplicateName(text, true)) {
            toast(qsTr("Please chose another name for recipe, it's already used") + tr.bind)
            uniqueName.reset()
            return
        }
        recipe.name = text
        editor.setCurrentRecipeTranslatedName(recipe.translatedName)
        nameChanged()
    }

    function setCupToDrop(index) {
        if (!recipe)
            return
        recipe.cupDropFromTurret = index === 0 ? Product.CupFromTurret1 : Product.CupFromTurret2
        if (recipe.customizationByType(RecipeCustomization.CupSize) !== null) {
            recipe.removeCustomizations(RecipeCustomization.CupSize)
            toast(qsTr("Cup Size customization was removed") + tr.bind)
        }
    }

    // The column number goes to the recipe; the cup-type customisation no longer applies.
    function setMulticupColumn(number) {
        if (!recipe)
            return
        recipe.multicupColumn = number
        if (recipe.customizationByType(RecipeCustomization.CupType) !== null) {
            recipe.removeCustomizations(RecipeCustomization.CupType)
            toast(qsTr("Cup Type customization was removed") + tr.bind)
        }
    }

    function confirm(title, text, target) {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = title
        globalConfirmDialog.text = text
        globalConfirmDialog.target = target
        globalConfirmDialog.show()
    }

    function showFailure() {
        if (typeof failedDialog !== "undefined" && failedDialog)
            failedDialog.delayedShow()
    }

    // The test button: the door, the cup carrier, then the tests the editor offers or one confirmation.
    function testRecipe() {
        if (machineObject && machineObject.doorOpened) {
            toast(qsTr("Please close the door before") + tr.bind)
            return
        }
        if (typeof cupSensor !== "undefined" && cupSensor && !cupSensor.isCupCarrierPositionHome) {
            toast(cupSensor.isCupCarrierBlockedByCup ? qsTr("Please remove cup") + tr.bind
                                                     : qsTr("Please waiting cup carrier in home position") + tr.bind)
            return
        }
        if (!recipe || !recipe.isValid) {
            toast(qsTr("Recipe Not Valid") + tr.bind)
            return
        }
        var tests = editor.availableTest
        if (tests.length > 0 && typeof globalStringListDialog !== "undefined" && globalStringListDialog) {
            globalStringListDialog.title = qsTr("Available Tests") + tr.bind
            globalStringListDialog.model = tests
            globalStringListDialog.selectedIndex = 0
            globalStringListDialog.buttonOkLabel = qsTr("Ok") + tr.bind
            globalStringListDialog.target = testChoice
            globalStringListDialog.show()
            return
        }
        confirm(qsTr("Test Recipe") + tr.bind, qsTr("Are you sure you want erogate?") + tr.bind, testConfirmation)
    }

    function runTest(index) {
        if (!editor || !recipe)
            return
        if (!editor.erogateTestRecipeOfType(index, recipe))
            showFailure()
    }

    objectName: "recipeSettingsView"
    spacing: 5
    width: parent ? parent.width : 0
    onRecipeChanged: {
        updateCup()
        resetRows()
        resetTimeline()
    }
    onVisibleChanged: {
        if (visible) {
            updateCup()
            resetTimeline()
        } else {
            if (bubble)
                bubble.visible = false
        }
    }
    Component.onCompleted: updateCup()

    Connections {
        target: root.recipe
        ignoreUnknownSignals: true
        function onStepsChanged() { root.updateCup() }
        function onVolumeChanged() { root.updateCup() }
    }

    QtObject {
        id: testChoice

        function onItemSelected(index, label) {
            if (index === AbstractErogationProtocol.ErogationTestOnlyPowders) {
                powdersTimer.testIndex = index
                powdersTimer.restart()
            } else {
                root.runTest(index)
            }
        }
    }

    QtObject {
        id: testConfirmation

        function confirmed() {
            if (!root.editor || !root.recipe)
                return
            if (root.editor.erogateTestRecipe(root.recipe))
                root.toast(qsTr("Recipe test started") + tr.bind)
            else
                root.showFailure()
        }
    }

    QtObject {
        id: stepRemoval

        property QtObject step: null

        function confirmed() {
            if (root.editor && step)
                root.editor.deleteCurrentRecipeStep(step)
            step = null
            root.resetTimeline()
        }
    }

    Timer {
        id: powdersTimer

        property int testIndex: -1

        interval: 1500
        onTriggered: root.runTest(testIndex)
    }

    Item {
        id: picture

        width: parent.width
        height: cup.height + timeline.height + 10

        RecipeCupPicture {
            id: cup

            objectName: "recipeCupPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, root.smallLayout ? 200 : 400)
            height: root.smallLayout ? 200 : 400
            recipe: root.recipe
            maximum: root.cupMaximum
            tooSmall: root.cupTooSmall
            smallLayout: root.smallLayout
        }

        RecipeTimeline {
            id: timeline

            objectName: "recipeTimeline"
            anchors.top: cup.bottom
            anchors.topMargin: 10
            readonly property int rows: parallelStepsEnabled ? Math.max(1, maxParallelSteps) : 1

            width: parent.width
            height: rows * (60 + 15) + 60
            bottomPosition: height - 10
            recipe: root.recipe
            parallelStepsEnabled: root.parallelSteps
            maxParallelSteps: root.settingsObject && root.settingsObject.maxParallelStepPerRecipe !== undefined
                              ? root.settingsObject.maxParallelStepPerRecipe : 1
            onClicked: {
                if (isOnStep && currentStep) {
                    bubble.x = Math.max(0, Math.min(picture.width - bubble.width, x - bubble.width / 2))
                    bubble.y = timeline.y + y - bubble.height
                    bubble.visible = true
                } else {
                    if (bubble)
                        bubble.visible = false
                }
            }
            onVisibleChanged: {
                if (!visible)
                    if (bubble)
                        bubble.visible = false
            }
        }

        RecipeTimelineBubble {
            id: bubble

            objectName: "recipeTimelineBubble"
            visible: false
            onEdit: {
                visible = false
                root.editStepClicked(timeline.currentIndex)
            }
            onRemove: {
                visible = false
                var step = timeline.currentStep
                if (!step)
                    return
                stepRemoval.step = step
                root.confirm(qsTr("Remove ") + tr.bind + step.description,
                             qsTr("Are you sure you want remove this step?") + tr.bind, stepRemoval)
            }
        }
    }

    TechnicalTextFieldRow {
        id: uniqueName

        objectName: "recipeUniqueNameRow"
        width: parent.width
        label: qsTr("Unique name") + tr.bind
        initialValue: root.recipe ? root.recipe.name : ""
        maximumLength: 50
        onTextChangedByUserInRow: root.applyName(textFieldText)
    }
    TechnicalTextFieldRow {
        id: displayName

        objectName: "recipeDisplayNameRow"
        width: parent.width
        label: qsTr("Display name") + tr.bind + " (" + (typeof guiManager !== "undefined" && guiManager
                                                          && guiManager.currentLanguage ? guiManager.currentLanguage.name
                                                                                        : "") + ")"
        initialValue: root.recipe ? root.recipe.translatedName : ""
        maximumLength: 50
        onTextChangedByUserInRow: {
            if (root.editor)
                root.editor.setCurrentRecipeTranslatedName(textFieldText)
        }
    }
    TechnicalPickerWithKeypadRow {
        id: dripping

        objectName: "recipeDrippingRow"
        width: parent.width
        label: qsTr("Dripping time") + tr.bind
        min: root.recipe ? root.recipe.minDrippingTime : 0
        max: 30
        stepValue: 0.1
        decimalPoint: 1
        unitText: qsTr("s") + tr.bind
        initialValue: root.recipe ? root.recipe.dripTimeCS / 100 : 0
        onValueChangedByUser: {
            if (root.recipe)
                root.recipe.dripTimeCS = Math.round(value * 100)
        }
    }
    TechnicalCheckBoxRow {
        id: dropCup

        objectName: "recipeDropCupRow"
        width: parent.width
        visible: !root.semiAutomatic
        enabled: root.recipe !== null && !root.recipe.ownCup
        label: qsTr("Drop Cup") + tr.bind
        description: qsTr("Enable or disable drop cup in selection") + tr.bind
        initialValue: root.recipe !== null && root.recipe.hasCup
        onCheckedChangedByUser: {
            if (!root.recipe)
                return
            root.recipe.hasCup = checked
            if (root.physicalMachine && root.physicalMachine.hasDualCup)
                root.resetTimeline()
        }
    }
    TechnicalCheckBoxRow {
        id: dropStirrer

        objectName: "recipeDropStirrerRow"
        width: parent.width
        visible: root.physicalMachine !== null && root.physicalMachine.hasStirrer && !root.semiAutomatic
        label: qsTr("Drop Stirrer") + tr.bind
        description: qsTr("Enable or disable stirrer in selection") + tr.bind
        initialValue: root.recipe !== null && root.recipe.hasStirrer
        onCheckedChangedByUser: {
            if (root.recipe)
                root.recipe.hasStirrer = checked
        }
    }
    TechnicalButtonRow {
        id: cupToDrop

        readonly property var entries: root.editor ? root.editor.listForCupToDrop : []
        // A cup type in each turret.
        readonly property bool bothTurrets: {
            var units = root.editor ? root.editor.cupUnits : []
            return units.length === 2 && units[0] !== null && units[0].cup !== null && units[1] !== null
                    && units[1].cup !== null
        }

        objectName: "recipeCupToDropRow"
        width: parent.width
        visible: root.physicalMachine !== null && root.physicalMachine.hasDualCup && root.recipe !== null
                 && root.recipe.hasCup && bothTurrets && entries.length >= 2
        label: qsTr("Cup to Drop") + tr.bind
        description: qsTr("Set cut to drop") + tr.bind
        buttonText: root.recipe && root.recipe.cupDropFromTurret === Product.CupFromTurret2
                    ? (entries.length > 1 ? entries[1] : "") : (entries.length > 0 ? entries[0] : "")
        onClicked: {
            if (typeof globalStringListDialog === "undefined" || !globalStringListDialog)
                return
            globalStringListDialog.title = qsTr("Set cup to drop") + tr.bind
            globalStringListDialog.model = entries
            globalStringListDialog.selectedIndex = root.recipe.cupDropFromTurret === Product.CupFromTurret2 ? 1 : 0
            globalStringListDialog.target = cupChoice
            globalStringListDialog.show()
        }

        QtObject {
            id: cupChoice

            function onItemSelected(index, label) {
                root.setCupToDrop(index)
            }
        }
    }
    TechnicalCheckBoxRow {
        id: ownCup

        readonly property QtObject configuration: root.editor ? root.editor.configuration : null
        readonly property QtObject dispenser: configuration && configuration.machineSettings
                                              ? configuration.machineSettings.cupDispenserSettings : null

        objectName: "recipeOwnCupRow"
        width: parent.width
        visible: root.settingsObject !== null && root.settingsObject.hasOwnCupManagement === true && !root.semiAutomatic
        enabled: configuration !== null && root.machineObject !== null && root.machineObject.cupSensorActive
                 && dispenser !== null && dispenser.cupConstraints === CupDispenserSettings.None
        label: qsTr("Own cup") + tr.bind
        description: qsTr("Enable/disable Recipe own cup feature") + tr.bind
        initialValue: root.recipe !== null && root.recipe.ownCup
        onCheckedChangedByUser: {
            if (root.recipe)
                root.recipe.ownCup = checked
        }
    }
    TechnicalCheckBoxRow {
        id: crossContamination

        objectName: "recipeCrossContaminationRow"
        width: parent.width
        visible: root.layoutHelper !== null && root.layoutHelper.isFullInstant
        label: qsTr("Avoid cross contamination") + tr.bind
        description: qsTr("Enable to avoid cross contamination") + tr.bind
        initialValue: root.recipe !== null && root.recipe.avoidCrossContamination
        onCheckedChangedByUser: {
            if (root.recipe)
                root.recipe.avoidCrossContamination = checked
        }
    }
    TechnicalButtonRow {
        id: multicupColumn

        readonly property QtObject manager: root.machineObject && root.machineObject.multicupManager !== undefined
                                            ? root.machineObject.multicupManager : null
        // The columns that hold a cup.
        readonly property var filled: {
            var columns = manager ? manager.columns : []
            var kept = []
            for (var i = 0; i < columns.length; ++i) {
                if (columns[i] && columns[i].cup)
                    kept.push(columns[i])
            }
            return kept
        }
        readonly property var entries: {
            var texts = []
            for (var i = 0; i < filled.length; ++i)
                //: %1 the column number, %2 the name of the cup it holds
                texts.push(qsTr("Col %1 - %2").arg(filled[i].id).arg(filled[i].cup.name) + tr.bind)
            return texts
        }
        readonly property int selectedIndex: {
            for (var i = 0; root.recipe && i < filled.length; ++i) {
                if (filled[i].id === root.recipe.multicupColumn)
                    return i
            }
            return -1
        }

        objectName: "recipeMulticupColumnRow"
        width: parent.width
        visible: root.physicalMachine !== null && root.physicalMachine.hasMulticup && root.recipe !== null
        label: qsTr("Cup to drop") + tr.bind
        buttonText: selectedIndex >= 0 && selectedIndex < entries.length ? entries[selectedIndex] : ""
        onClicked: {
            if (typeof globalStringListDialog === "undefined" || !globalStringListDialog)
                return
            globalStringListDialog.title = qsTr("Select cup to drop for current recipe") + tr.bind
            globalStringListDialog.model = entries
            globalStringListDialog.selectedIndex = selectedIndex
            globalStringListDialog.target = columnChoice
            globalStringListDialog.show()
        }

        QtObject {
            id: columnChoice

            function onItemSelected(index, label) {
                if (index >= 0 && index < multicupColumn.filled.length)
                    root.setMulticupColumn(multicupColumn.filled[index].id)
            }
        }
    }
    TechnicalLabelTextRow {
        objectName: "recipeVolumeRow"
        width: parent.width
        label: qsTr("Beverage volume") + tr.bind
        text: (root.volume * 0.03381).toFixed(1) + " " + qsTr("oz. =") + tr.bind + " " + root.volume + " "
              + qsTr("ml.") + tr.bind + (root.cupTooSmall ? " " + qsTr("WARNING !") + tr.bind : "")
    }
    Column {
        objectName: "recipeSugarNote"
        width: parent.width
        visible: root.sugarNoteVisible

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            text: qsTr("Attention: To guarantee the same dose in the cup;") + tr.bind
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            text: qsTr("in the case of sugar preselection set to 0, the sugar water dose will be automatically distributed in the remaining steps.")
                  + tr.bind
        }
    }
    TechnicalButtonRow {
        objectName: "recipeUsageRow"
        width: parent.width
        visible: root.editor !== null && root.editor.embedded
        label: qsTr("Show usage infos") + tr.bind
        buttonText: qsTr("Show") + tr.bind
        onClicked: usageDialog.open(root.recipe)
    }
    TechnicalImageButtonRow {
        objectName: "recipeTestRow"
        width: parent.width
        visible: !(typeof isDesktopCustomerApplication !== "undefined" && isDesktopCustomerApplication === true)
        enabled: !root.machineErogating && root.recipe !== null
                 && !(root.machineObject && root.machineObject.isBoilerFilled === false)
        label: qsTr("Test recipe") + tr.bind
        image: "qrc:/com/zt/beverageseditor/gfx/checkIcon.png"
        onClicked: root.testRecipe()
    }

    RecipeUsageInfosDialog {
        id: usageDialog
    }

    Rectangle {
        objectName: "recipeTestInProgress"
        parent: root.parent
        anchors.centerIn: parent
        width: 400
        height: 100
        radius: 10
        color: "white"
        border.color: "black"
        visible: root.visible && root.machineErogating

        Text {
            anchors.centerIn: parent
            font.pixelSize: 26
            text: qsTr("Test in progress") + tr.bind
        }
    }
}
