import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import Zt.ServiceMenu 1.0
import "steps"
import "customizations"
import "../stepwizard"

// The recipe editor over the whole technician interface: a technician menu of its own built from the editor's
// selected recipe. Its root page shows the recipe's settings, the "Steps" node a page per step, "Add preparation"
// the step wizard, the "Customizations" node a page per customisation and "Add Customization" the list of the
// kinds that can be added. Save, discard and save as work on the recipe from every page; leaving asks first
// while the recipe is modified and is refused while the machine dispenses or a cup is present.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject wizardHelper: editor ? editor.stepWizardHelper : null
    property QtObject recipe: editor ? editor.selectedRecipe : null
    property QtObject customization: null
    // The step whose page is shown.
    property QtObject currentStep: null
    property int currentAction: MenuItem.ActionRecipeNoAction
    property int currentIndex: -1
    // The step wizard is shown (from "Add preparation" or a step's "Add ingredient").
    property bool wizardShown: false
    readonly property bool newStepMode: wizardHelper !== null && wizardHelper.mode === StepWizardHelper.NewStepMode
    readonly property bool isNewIngredient: wizardHelper !== null
                                            && wizardHelper.mode === StepWizardHelper.NewIngredientMode
    readonly property bool wizardBuilding: newStepMode || isNewIngredient
    property bool addIngredient: false
    // The unique name was changed in the settings (save as then takes it at once).
    property bool recipeNameChanged: false
    readonly property bool recipeModified: recipe !== null && recipe.status !== Product.NotModified
    readonly property bool machineErogating: typeof machine !== "undefined" && machine !== null
                                             && machine.isErogating === true
    readonly property bool cupPresent: typeof cupSensor !== "undefined" && cupSensor !== null
                                       && cupSensor.isCupPresent === true
    readonly property real contentHeight: contentItem ? contentItem.implicitHeight : 0
    readonly property alias technicalUi: innerUi
    property Item contentItem: null
    readonly property QtObject frame: innerUi.frame
    readonly property QtObject tree: frame && frame.serviceMenuTree !== undefined ? frame.serviceMenuTree : null
    readonly property Item settingsView: contentItem ? contentItem.settingsView : null

    signal goBack()
    signal showRoot()
    signal showCustomization(int index)
    signal showStep(int index)

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function menuRoot() {
        return frame && frame.menuLoader ? frame.menuLoader.item : null
    }

    // The menu page of a kind (and index) in the inner menu, null when none.
    function findPage(kind, index) {
        var pages = []
        collectPages(menuRoot(), pages)
        for (var i = 0; i < pages.length; ++i) {
            if (pages[i].pageKind === kind && (index < 0 || pages[i].entryIndex === index))
                return pages[i]
        }
        return null
    }

    function collectPages(item, pages) {
        if (!item)
            return
        if (item.pageKind !== undefined && item.edition !== undefined)
            pages.push(item)
        var children = item.children
        for (var i = 0; i < children.length; ++i)
            collectPages(children[i], pages)
    }

    function goToPage(kind, index) {
        var page = findPage(kind, index)
        if (page && tree)
            tree.goToWithHierarchy(page.hierarchyIndex)
    }

    function openRoot() {
        wizardShown = false
        currentIndex = -1
        currentAction = MenuItem.ActionRecipeEdition
        goToPage(MenuItem.ActionRecipeEdition, -1)
        showRoot()
    }

    function openStep(index) {
        if (!recipe || !editor || index < 0 || index >= recipe.steps.length)
            return
        var step = recipe.steps[index]
        // Also puts the wizard object in StepEditionMode on that step.
        editor.selectPreparationStep(step)
        currentStep = step
        wizardShown = false
        currentIndex = index
        currentAction = MenuItem.ActionStepEdition
        goToPage(MenuItem.ActionStepEdition, index)
        showStep(index)
    }

    function openCustomization(index) {
        if (!recipe || index < 0 || index >= recipe.customizations.length)
            return
        recipe.updateDisplayedAdjustmentsForCustomizationAt(index)
        customization = recipe.customizations[index]
        wizardShown = false
        currentIndex = index
        currentAction = MenuItem.ActionCustomizationEdition
        goToPage(MenuItem.ActionCustomizationEdition, index)
        showCustomization(index)
    }

    function canAddPreparation() {
        return recipe !== null && editor !== null && recipe.canAddStep
                && (editor.canAddLeftOutletStep() || editor.canAddRightOutletStep())
    }

    function openWizard(mode) {
        if (!wizardHelper)
            return
        wizardHelper.mode = mode
        addIngredient = mode === StepWizardHelper.NewIngredientMode
        wizardShown = true
        currentAction = MenuItem.ActionRecipeNoAction
    }

    // A page of the inner menu was chosen.
    function pageChosen(page) {
        if (page.pageKind === MenuItem.ActionRecipeEdition) {
            if (currentAction !== MenuItem.ActionRecipeEdition || wizardShown)
                openRoot()
        } else if (page.pageKind === MenuItem.ActionStepEdition) {
            if (currentAction !== MenuItem.ActionStepEdition || currentIndex !== page.entryIndex)
                openStep(page.entryIndex)
        } else if (page.pageKind === MenuItem.ActionCustomizationEdition) {
            if (currentAction !== MenuItem.ActionCustomizationEdition || currentIndex !== page.entryIndex)
                openCustomization(page.entryIndex)
        } else if (page.pageKind === -1) {
            if (canAddPreparation()) {
                openWizard(StepWizardHelper.NewStepMode)
            } else {
                toast(qsTr("Not possible add more preparation step") + tr.bind)
                Qt.callLater(openRoot)
            }
        } else if (page.pageKind === -2) {
            addCustomization()
        }
    }

    function addCustomization() {
        if (!editor || !recipe)
            return
        if (!editor.canAddCustomization(recipe)) {
            toast(editor.lastError())
            Qt.callLater(openRoot)
            return
        }
        if (typeof globalStringListDialog === "undefined" || !globalStringListDialog)
            return
        var small = typeof appLayout !== "undefined" && appLayout && appLayout.isSmall === true
        globalStringListDialog.title = qsTr("Customization types") + tr.bind
        globalStringListDialog.model = editor.customizationTypesVeltMir
        globalStringListDialog.selectedIndex = -1
        globalStringListDialog.width = 400
        globalStringListDialog.height = small && appLayout.dialogsHeight !== undefined ? appLayout.dialogsHeight : 500
        globalStringListDialog.target = customizationChoice
        globalStringListDialog.show()
    }

    function createCustomization(index) {
        if (!editor || !recipe)
            return
        if (editor.createCustomizationForRecipe(index, recipe)) {
            Qt.callLater(openCustomization, recipe.customizations.length - 1)
            return
        }
        toast(editor.hasLastError() ? editor.lastError()
                                    : qsTr("Failed to add adjustment, please make sure recipe contains the right ingredients")
                                      + tr.bind)
        openRoot()
    }

    function confirm(title, text, target) {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = title
        globalConfirmDialog.text = text
        globalConfirmDialog.target = target
        globalConfirmDialog.show()
    }

    function waitScreen(shown) {
        if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
            globalPleaseWaitDialog.visible = shown
    }

    // The exit of the inner menu.
    function leave() {
        if (recipeModified || newStepMode) {
            discardRecipe(true)
            return
        }
        if (machineErogating) {
            toast(qsTr("Machine is erogating") + tr.bind)
            return
        }
        if (cupPresent) {
            toast(qsTr("Please remove the cup first") + tr.bind)
            return
        }
        goBack()
    }

    function discardRecipe(forceGoBack) {
        openRoot()
        if (recipeModified || newStepMode) {
            discardQuestion.forceGoBack = forceGoBack
            confirm(qsTr("Discard") + tr.bind, qsTr("Discard all changes ?") + tr.bind, discardQuestion)
        }
    }

    // The editor finds the selected recipe by its id; one never stored has none and goes by its row.
    function deleteNewRecipe() {
        var recipes = editor ? editor.recipes : null
        var edited = recipe
        if (!recipes || !edited)
            return
        if (edited.dbId >= 0) {
            editor.deleteSelectedRecipe()
            return
        }
        for (var row = 0; row < recipes.count(); ++row) {
            if (recipes.get(row) === edited) {
                editor.selectRecipe(null)
                editor.deleteRecipe(row)
                return
            }
        }
    }

    function saveToast(saved) {
        if (!saved)
            toast(qsTr("Failed to save recipe") + tr.bind)
        else if (editor.isCurrentRecipeDosageValid())
            toast(qsTr("Recipe saved") + tr.bind)
        else
            toast(qsTr("Recipe saved. Warning ! At least one customization leads to an\ningredient exceeding maximum quantity")
                  + tr.bind)
    }

    function saveRecipe() {
        if (!editor || !recipe) {
            toast(qsTr("Failed to save recipe") + tr.bind)
            return false
        }
        if (editor.checkRecipeDuplicateName(recipe.name, true)) {
            toast(qsTr("Please chose another name for recipe, it's already used") + tr.bind)
            return false
        }
        var saved = editor.saveCurrentRecipe()
        saveToast(saved)
        if (saved)
            recipeNameChanged = false
        return saved
    }

    function saveAsRecipe() {
        if (!editor || !recipe)
            return
        if (recipeNameChanged) {
            saveAsNamed(recipe.name)
            return
        }
        saveAsKeyboard.open("")
    }

    function saveAsNamed(name) {
        if (name === "")
            return
        if (editor.checkRecipeDuplicateName(name, false)) {
            toast(qsTr("Please chose another name for recipe, it's already used") + tr.bind)
            return
        }
        var saved = editor.saveAsCurrentRecipe(name)
        saveToast(saved)
        if (saved)
            recipeNameChanged = false
    }

    anchors.fill: parent
    onRecipeChanged: {
        if (wizardHelper)
            wizardHelper.mode = StepWizardHelper.StepEditionMode
        recipeNameChanged = false
        customization = null
    }
    Component.onCompleted: {
        if (wizardHelper)
            wizardHelper.mode = StepWizardHelper.StepEditionMode
    }

    Connections {
        target: root.tree
        ignoreUnknownSignals: true
        // A new menu opens on its root page.
        function onMenuRootChanged() { Qt.callLater(root.restorePage) }
        function onCurrentItemChanged() {
            var item = root.tree.currentItem
            if (item && item.pageKind !== undefined && item.edition === root)
                root.pageChosen(item)
        }
    }

    // After a rebuild: the page the editor shows, the root when it is gone.
    function restorePage() {
        if (currentAction === MenuItem.ActionStepEdition && recipe && currentIndex < recipe.steps.length)
            goToPage(MenuItem.ActionStepEdition, currentIndex)
        else if (currentAction === MenuItem.ActionCustomizationEdition && recipe
                 && currentIndex < recipe.customizations.length)
            goToPage(MenuItem.ActionCustomizationEdition, currentIndex)
        else if (!wizardShown)
            openRoot()
    }

    QtObject {
        id: customizationChoice

        function onItemSelected(index, label) {
            root.createCustomization(index)
        }

        function rejected() {
            root.openRoot()
        }
    }

    QtObject {
        id: discardQuestion

        property bool forceGoBack: false

        function confirmed() {
            var wasNew = root.recipe !== null && root.recipe.status === Product.New
            root.customization = null
            if (root.wizardHelper)
                root.wizardHelper.mode = StepWizardHelper.IdleMode
            root.wizardShown = false
            if (wasNew) {
                root.waitScreen(true)
                deleteTimer.start()
                return
            }
            root.editor.discardCurrentRecipe()
            root.recipeNameChanged = false
            if (forceGoBack)
                root.goBack()
        }
    }

    Timer {
        id: deleteTimer

        interval: 10
        onTriggered: {
            root.deleteNewRecipe()
            root.waitScreen(false)
            root.goBack()
        }
    }

    ProductSaveAsKeyboard {
        id: saveAsKeyboard

        objectName: "recipeSaveAsKeyboard"
        onEntered: root.saveAsNamed(name)
    }

    QSCodesLimitExceededDialog {
        id: quickCodeDialog

        recipeEdition: true
        openOnEditorSignal: root.visible && root.recipe !== null
        onDiscarded: {
            root.openRoot()
            if (root.editor)
                root.editor.discardCurrentRecipe()
        }
        onDisabled: root.saveRecipe()
        onRegenerated: root.saveRecipe()
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    TechnicalUI {
        id: innerUi

        objectName: "recipeEditionMenu"
        anchors.fill: parent
        visible: root.visible
        menuFromQml: false
        actionRoot: MenuItem.ActionRecipeEdition
        checkActions: false
        menuRoot: menuComponent
        content: contentComponent
        onExit: root.leave()
    }
    Binding {
        target: innerUi.loader
        property: "visible"
        value: root.visible
    }

    Component {
        id: menuComponent

        Item {
            objectName: "recipeEditionMenuRoot"

            RecipeEditionMenuPage {
                objectName: "recipeRootPage"
                edition: root
                pageKind: MenuItem.ActionRecipeEdition
                action: MenuItem.ActionRecipeEdition
                menuIndex: 0
                title: root.recipe ? root.recipe.translatedName : ""
                contextTitle: (root.recipe && root.recipe.name !== "" ? root.recipe.name : qsTr("Recipe") + tr.bind)
                              + (root.recipeModified ? " <i>(" + root.recipe.readableStatus + ")</i>" : "")
                iconSource: "qrc:/com/zt/beverageseditor/gfx/recipeIcon.png"
            }
            RecipeEditionMenuNode {
                objectName: "recipeStepsNode"
                action: MenuTree.ActionStepRecipeMenu
                menuIndex: 1
                title: qsTr("Steps") + tr.bind
                isFakeMenuNode: true

                Repeater {
                    model: root.recipe ? root.recipe.steps : []

                    RecipeEditionMenuPage {
                        readonly property QtObject step: modelData

                        objectName: "recipeStepPage_" + index
                        edition: root
                        pageKind: MenuItem.ActionStepEdition
                        entryIndex: index
                        action: MenuItem.ActionStepEdition
                        menuIndex: index
                        title: step ? step.description : ""
                        iconSource: root.stepIcon(step)
                    }
                }
            }
            RecipeEditionMenuPage {
                objectName: "recipeAddStepPage"
                edition: root
                pageKind: -1
                menuIndex: 2
                title: qsTr("Add preparation") + tr.bind
                iconSource: "qrc:/com/zt/beverageseditor/gfx/plusIcon.png"
                isInHistory: false
            }
            RecipeEditionMenuNode {
                objectName: "recipeCustomizationsNode"
                action: MenuTree.ActionRecipeCustomizations
                menuIndex: 3
                title: qsTr("Customizations") + tr.bind
                isFakeMenuNode: true

                Repeater {
                    model: root.recipe ? root.recipe.customizations : []

                    RecipeEditionMenuPage {
                        objectName: "recipeCustomizationPage_" + index
                        edition: root
                        pageKind: MenuItem.ActionCustomizationEdition
                        entryIndex: index
                        action: MenuItem.ActionCustomizationEdition
                        menuIndex: index
                        title: modelData ? modelData.translatedName : ""
                    }
                }
            }
            RecipeEditionMenuPage {
                objectName: "recipeAddCustomizationPage"
                edition: root
                pageKind: -2
                menuIndex: 4
                title: qsTr("Add Customization") + tr.bind
                iconSource: "qrc:/com/zt/beverageseditor/gfx/plusIcon.png"
                isInHistory: false
            }
        }
    }

    function stepIcon(step) {
        var base = "qrc:/com/zt/beverageseditor/gfx/"
        if (!step)
            return ""
        switch (step.type) {
        case AbstractPreparationStep.DrySugarPreparation:
            return base + "sugarIcon.png"
        case AbstractPreparationStep.EspressoTossaniPreparation:
            return base + "esPrepCoffeeIcon.png"
        case AbstractPreparationStep.EspressoPreparation:
        case AbstractPreparationStep.EspressoFBPreparation:
            return base + (step.currentProfile === EspressoPreparationStep.LowCurrent ? "fbPrepCoffeeIcon.png"
                                                                                       : "esPrepCoffeeIcon.png")
        case AbstractPreparationStep.TeaBrewerPreparation:
            return base + "teaIcon.png"
        case AbstractPreparationStep.WaterOnlyPreparation:
            return base + "waterIcon.png"
        default:
            return base + "canisterIcon.png"
        }
    }

    Component {
        id: contentComponent

        Item {
            id: content

            readonly property alias settingsView: settings
            readonly property alias stepLoader: stepLoader
            readonly property alias wizard: wizard
            readonly property alias customizationView: customizationView

            objectName: "recipeEditionContent"
            implicitHeight: wizard.visible && wizard.item ? wizard.item.implicitHeight
                          : (settings.visible ? settings.implicitHeight
                             : (stepLoader.visible && stepLoader.item ? stepLoader.item.implicitHeight
                                : (customizationView.visible && customizationView.item
                                   ? customizationView.item.implicitHeight : 0)))
            Component.onCompleted: root.contentItem = content
            Component.onDestruction: {
                if (root.contentItem === content)
                    root.contentItem = null
            }

            RecipeSettingsView {
                id: settings

                width: parent.width
                recipe: root.recipe
                visible: !root.wizardShown && root.currentAction === MenuItem.ActionRecipeEdition
                onEditStepClicked: root.openStep(stepIndex)
                onNameChanged: root.recipeNameChanged = true
            }

            QmlPreparationStepHolder {
                id: holder

                step: root.currentAction === MenuItem.ActionStepEdition ? root.currentStep : null
            }

            Loader {
                id: stepLoader

                objectName: "recipeStepLoader"
                width: parent.width
                visible: !root.wizardShown && root.currentAction === MenuItem.ActionStepEdition
                active: visible && holder.step !== null
                sourceComponent: {
                    var step = holder.step
                    if (!step)
                        return null
                    switch (step.type) {
                    case AbstractPreparationStep.DrySugarPreparation:
                        return drySugarView
                    case AbstractPreparationStep.EspressoPreparation:
                    case AbstractPreparationStep.EspressoFBPreparation:
                    case AbstractPreparationStep.EspressoTossaniPreparation:
                        return espressoView
                    case AbstractPreparationStep.WaterOnlyPreparation:
                        return waterView
                    case AbstractPreparationStep.SyrupPreparation:
                        return syrupView
                    default:
                        return instantView
                    }
                }
            }
            Connections {
                target: stepLoader.item
                ignoreUnknownSignals: true
                function onAddIngredient() { root.openWizard(StepWizardHelper.NewIngredientMode) }
                function onStepRemoved() { root.openRoot() }
            }

            Loader {
                id: wizard

                objectName: "recipeStepWizardLoader"
                width: parent.width
                // The wizard's pages have no height of their own: they fill the page area.
                height: parent.height
                visible: root.wizardShown
                active: visible
                // Made when it is shown, the wizard sees no change of its visibility: its first page is set up here.
                onLoaded: item.showIngredientPage()
                sourceComponent: StepWizard {
                    objectName: "recipeStepWizard"
                    width: wizard.width
                    height: wizard.height
                    recipe: root.recipe
                    onGoBackRequest: root.openRoot()
                }
            }

            Loader {
                id: customizationView

                objectName: "recipeCustomizationLoader"
                width: parent.width
                visible: !root.wizardShown && root.currentAction === MenuItem.ActionCustomizationEdition
                active: visible && root.customization !== null
                sourceComponent: CustomizationView {
                    width: customizationView.width
                    customization: root.customization
                    adjustments: root.recipe ? root.recipe.displayedAdjustments : []
                    recipe: root.recipe
                    onDeleted: root.openRoot()
                }
            }

            Component {
                id: drySugarView
                DrySugarStepView { stepHolder: holder; loadedFrom: inRecipeEdition }
            }
            Component {
                id: espressoView
                EspressoStepView { stepHolder: holder; loadedFrom: inRecipeEdition }
            }
            Component {
                id: waterView
                WaterOnlyStepView { stepHolder: holder; loadedFrom: inRecipeEdition }
            }
            Component {
                id: syrupView
                SyrupStepView { stepHolder: holder; loadedFrom: inRecipeEdition }
            }
            Component {
                id: instantView
                InstantStepView { stepHolder: holder; loadedFrom: inRecipeEdition }
            }
        }
    }
}
