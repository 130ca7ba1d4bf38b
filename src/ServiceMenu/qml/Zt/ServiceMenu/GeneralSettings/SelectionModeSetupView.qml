import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The direct-selection set-up: the selection mode with the sugar pre-selection and the time after which the mixed
// mode returns to direct selection. A mode with direct selection switches the categories on.
ConfigurationView {
    id: root

    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var directSettings: generalSettings ? generalSettings.directSelectionSettings : null

    objectName: "selectionModeSetupView"
    action: MenuItem.ActionSelectionModeSetup
    title: qsTr("Direct Selection") + tr.bind
    subtitle: qsTr("Selection mode setup") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
    hidden: !(settings !== null && settings.hasDirectSelection === true)
    saveDiscardVisible: true

    content: TechnicalPageContent {
        id: page

        readonly property var sugarSettings: root.settings ? root.settings.customizationSettings : null
        readonly property int storedMode: root.directSettings ? root.directSettings.selectionModeSetup
                                                              : DirectSelectionSettings.CategoryOnly
        // The modes in the order of the list.
        readonly property var modes: [DirectSelectionSettings.CategoryOnly, DirectSelectionSettings.DirectOnly,
            DirectSelectionSettings.Mixed]
        readonly property int chosenMode: mode.currentIndex >= 0 ? modes[mode.currentIndex] : storedMode
        // What the shared confirmation asks: the sugar steps' reset or the way to the empty category.
        property string question: ""

        function sugarDefault() {
            return sugarSettings ? sugarSettings.sugarDefaultValue : 0
        }

        function init() {
            var direct = root.directSettings
            if (!direct)
                return
            mode.reset()
            sugar.initialValue = direct.useSugarPreselection
            sugar.reset()
            sugarValue.initialValue = direct.defaultSugarPreselection < 0 ? sugarDefault()
                                                                           : direct.defaultSugarPreselection
            sugarValue.reset()
            returnTime.initialValue = direct.returnToDirectSelectionTime
            returnTime.reset()
        }

        function putBack(direct, values) {
            direct.selectionModeSetup = values[0]
            direct.useSugarPreselection = values[1]
            direct.defaultSugarPreselection = values[2]
            direct.returnToDirectSelectionTime = values[3]
        }

        function store() {
            var direct = root.directSettings
            if (!direct || !root.currentConfig) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            var chosen = chosenMode
            var previous = [direct.selectionModeSetup, direct.useSugarPreselection, direct.defaultSugarPreselection,
                            direct.returnToDirectSelectionTime]
            direct.selectionModeSetup = chosen
            direct.useSugarPreselection = sugar.checked
            direct.defaultSugarPreselection = sugarValue.value
            direct.returnToDirectSelectionTime = returnTime.value
            var saved = root.currentConfig.saveDirectSelectionSettings()
            if (!saved) {
                // The settings keep what is stored; the rows keep the edit for another try.
                putBack(direct, previous)
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (chosen !== DirectSelectionSettings.CategoryOnly && root.editor) {
                var categoriesWere = root.editor.categoriesEnabled
                root.editor.setCategoriesEnabled(true)
                if (!root.editor.saveBeveragesDisplay()) {
                    // The categories stay as stored, and so does the mode: the file and memory agree again.
                    root.editor.setCategoriesEnabled(categoriesWere)
                    var chosenValues = [direct.selectionModeSetup, direct.useSugarPreselection,
                                        direct.defaultSugarPreselection, direct.returnToDirectSelectionTime]
                    putBack(direct, previous)
                    // Refused too, the file keeps the new mode: memory follows it.
                    if (!root.currentConfig.saveDirectSelectionSettings())
                        putBack(direct, chosenValues)
                    guiManager.serviceMenuModule.displaySaveToast(false)
                    return
                }
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            init()
            var category = root.editor ? root.editor.directSelectionCategory : null
            // Asked from the sugar steps' answer, the question comes once that dialog has closed.
            if (chosen !== DirectSelectionSettings.CategoryOnly && category && category.numberOfProducts === 0)
                Qt.callLater(askForProducts)
        }

        function askForProducts() {
            question = "products"
            globalConfirmDialog.title = qsTr("Add products") + tr.bind
            globalConfirmDialog.text = qsTr("Direct Selection category is empty. After clicking OK button this page will change to Direct Selection category edit page, so new products could be added there.")
                    + tr.bind
            globalConfirmDialog.showCancelButton = false
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        // The shared confirmation's answer.
        function confirmed() {
            var asked = question
            question = ""
            if (asked === "sugar") {
                // Recipes left with their old sugar steps: the mode is not stored either.
                if (root.editor && !root.editor.resetAllRecipeCustomizationSteps(RecipeCustomization.Sugar)) {
                    guiManager.serviceMenuModule.displaySaveToast(false)
                    return
                }
                store()
            } else if (asked === "products") {
                serviceMenuTree.goToWithAction(MenuItem.ActionDrinkSettingsDisplayItem)
            }
        }

        modified: mode.modified || sugar.modified || sugarValue.modified || returnTime.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var direct = root.directSettings
            if (direct && !direct.useSugarPreselection && sugar.checked) {
                question = "sugar"
                globalConfirmDialog.title = qsTr("Reset sugar steps") + tr.bind
                globalConfirmDialog.text = qsTr("Sugar customization steps number will be reset to default for all related recipes. Do you wish to continue?")
                        + tr.bind
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
                return
            }
            store()
        }
        onDiscard: init()

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalComboBoxWithDialogRow {
                id: mode

                objectName: "selectionMode"
                width: parent.width
                label: qsTr("Selection mode") + tr.bind
                dialogTitle: qsTr("Selection mode") + tr.bind
                model: [qsTr("Category Only") + tr.bind, qsTr("Direct Only") + tr.bind, qsTr("Mixed") + tr.bind]
                initialValue: page.storedMode >= 0 && page.storedMode < model.length ? model[page.storedMode] : ""
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
                onSelectionChangedByUser: {
                    var chosen = page.modes[index]
                    if (chosen === DirectSelectionSettings.CategoryOnly) {
                        sugar.checked = false
                        sugarValue.reset()
                    }
                    if (chosen === page.storedMode)
                        return
                    if (chosen === DirectSelectionSettings.CategoryOnly)
                        guiManager.displayToast(qsTr("Attention! Direct Selection will be disabled") + tr.bind)
                    else if (chosen === DirectSelectionSettings.DirectOnly)
                        guiManager.displayToast(qsTr("Attention! All categories will be disabled") + tr.bind)
                }
            }
            TechnicalCheckBoxRow {
                id: sugar

                objectName: "sugarPreselection"
                width: parent.width
                enabled: page.chosenMode !== DirectSelectionSettings.CategoryOnly
                label: qsTr("Enable sugar preselection") + tr.bind
                onCheckedChangedByUser: {
                    if (!checked)
                        sugarValue.reset()
                }
            }
            TechnicalPickerWithKeypadRow {
                id: sugarValue

                objectName: "sugarDefault"
                width: parent.width
                enabled: sugar.checked
                label: qsTr("Default Value") + tr.bind
                description: qsTr("Default value for sugar preselection") + tr.bind
                keypadTitle: label
                min: 0
                max: page.sugarSettings ? Math.max(0, page.sugarSettings.sugarStepCount - 1) : 0
            }
            TechnicalPickerWithKeypadRow {
                id: returnTime

                objectName: "returnTime"
                width: parent.width
                visible: page.chosenMode === DirectSelectionSettings.Mixed
                label: qsTr("Timeout for return to direct selection mode") + tr.bind
                description: qsTr("Sets time in minutes after which ui will return to direct selection view of mixed mode is selected")
                             + tr.bind
                keypadTitle: label
                min: 0
                max: 60
                unitText: qsTr("minutes") + tr.bind
            }
        }
    }
}
