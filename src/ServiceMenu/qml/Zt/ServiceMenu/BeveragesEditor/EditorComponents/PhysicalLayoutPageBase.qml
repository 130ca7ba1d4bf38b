import QtQuick 2.15
import com.zt.dialogs 1.0
import "../../Components"

// The body of a machine model's physical-layout page: the page state, the layout dialogs and the save and
// discard of the edited layout. The model page draws the layout inside it, binds drawnModified to its drawn
// boxes and takes their initial values on initRequested(); every layout change goes through the helper.
TechnicalPageContent {
    id: body

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject helper: editor ? editor.physicalLayoutHelper : null
    readonly property QtObject physicalMachine: editor ? editor.physicalMachine : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property QtObject configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property bool isFullInstant: helper !== null && helper.isFullInstant
    // Set by every layout change made through a dialog.
    property bool canistersChanged: false
    // Bound by the model page: a drawn box differs from its initial value.
    property bool drawnModified: false
    // Bumped whenever the arrows' clickability may have changed; arrow bindings read it.
    property int arrowsRevision: 0
    // Bumped on every change of the edited layout: bindings over the helper's slots read it (layoutValue).
    property int layoutRevision: 0
    // Variants of the canister-modification confirmation that the model page handles itself.
    property var customVariants: []
    // The element that asked for the confirmation now open, and its variant.
    property string pendingVariant: ""
    property var pendingElement: null
    // The names of the save-name choice now open.
    property string proposedName: ""
    property string currentLabel: ""
    readonly property alias saveNameDialog: saveNameDialog
    readonly property alias nameField: nameField

    // Take the drawn values as the initial ones.
    signal initRequested()
    signal customModificationConfirmed(string variant, var element)
    signal modificationRejected(string variant, var element)
    signal layoutSaved(bool success)

    // The helper's value of that name, read again on every layout change. Several of the helper's properties share
    // their name with a slot, which QML may take in their place: such values are called.
    function layoutValue(name) {
        var revision = layoutRevision
        if (!helper || revision < 0)
            return null
        var value = helper[name]
        return typeof value === "function" ? value.call(helper) : value
    }

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function confirmDialog() {
        return typeof globalConfirmDialog !== "undefined" ? globalConfirmDialog : null
    }

    function listDialog() {
        return typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    }

    // The page is modified when the canisters changed or a drawn box differs from its initial value.
    function checkInitialValue() {
        return canistersChanged || drawnModified
    }

    function init() {
        canistersChanged = false
        initRequested()
        recomputeArrows()
    }

    function recomputeArrows() {
        arrowsRevision = arrowsRevision + 1
    }

    // A question through the frame's confirmation dialog; the callbacks run on its buttons. Waits for the turn
    // after a dialog that is still closing.
    function askQuestion(title, text, confirmLabel, rejectLabel, showTitleBar, onConfirmed, onRejected) {
        var dialog = confirmDialog()
        if (!dialog)
            return
        if (dialog.visible) {
            Qt.callLater(askQuestion, title, text, confirmLabel, rejectLabel, showTitleBar, onConfirmed, onRejected)
            return
        }
        questionTarget.onConfirmedCall = onConfirmed ? onConfirmed : null
        questionTarget.onRejectedCall = onRejected ? onRejected : null
        dialog.title = title
        dialog.text = text
        dialog.confirmLabel = confirmLabel
        dialog.rejectLabel = rejectLabel
        dialog.showTitleBar = showTitleBar
        dialog.rejectedFunction = true
        dialog.target = questionTarget
        dialog.show()
    }

    // The canister-modification confirmation for one element; on Modify the variant's action runs for that
    // element only: "espresso" the espresso-layout list, "drySugar" the dry-sugar switch, "door" the door canister,
    // a custom variant customModificationConfirmed, any other the pumps-layout list.
    function askCanisterModification(variant, element) {
        pendingVariant = variant
        pendingElement = element === undefined ? null : element
        //: Canisters modification confirm dialog title
        askQuestion(qsTr("Canisters modification") + tr.bind,
                    //: Canisters modification confirm dialog text
                    qsTr("Informations linked to modified canisters will be lost, are you sure you want to modify them ?")
                    + tr.bind,
                    //: Canisters modification confirm dialog confirm button
                    qsTr("Modify") + tr.bind,
                    //: Canisters modification confirm dialog cancel button
                    qsTr("Cancel") + tr.bind, true, modificationConfirmed, modificationCancelled)
    }

    function modificationConfirmed() {
        var variant = pendingVariant
        var element = pendingElement
        pendingVariant = ""
        pendingElement = null
        if (customVariants.indexOf(variant) >= 0) {
            customModificationConfirmed(variant, element)
        } else if (variant === "espresso") {
            openEspressoLayoutList()
        } else if (variant === "drySugar") {
            if (helper && helper.onDrySugarCanisterClicked())
                canistersChanged = true
        } else if (variant === "door") {
            if (!helper)
                return
            if (helper.onCanisterDoorClicked())
                canistersChanged = true
            else
                toast(qsTr("It's not possible to have more than one ingredient for a Tea Brewer") + tr.bind)
        } else {
            openPumpsLayoutList()
        }
    }

    function modificationCancelled() {
        var variant = pendingVariant
        var element = pendingElement
        pendingVariant = ""
        pendingElement = null
        modificationRejected(variant, element)
    }

    // A list through the frame's string-list dialog; onChosen(index, label) on a tap.
    function openList(title, entries, selected, onChosen) {
        var dialog = listDialog()
        if (!dialog)
            return
        if (dialog.visible) {
            Qt.callLater(openList, title, entries, selected, onChosen)
            return
        }
        listTarget.onChosenCall = onChosen
        dialog.title = title
        dialog.model = entries
        dialog.selectedIndex = selected
        dialog.target = listTarget
        dialog.show()
    }

    function openEspressoLayoutList() {
        if (!helper)
            return
        openList(qsTr("Espresso Layout") + tr.bind, layoutValue("leftPossibleLayout"), helper.currentEspressoLayoutIndex(),
                 espressoLayoutChosen)
    }

    function espressoLayoutChosen(index, name) {
        if (!helper || name === helper.currentEspressoLayoutString())
            return
        if (helper.changeLeftLayout(name))
            toast(qsTr("Espresso Layout successfully changed") + tr.bind)
        else
            toast(qsTr("Espresso Layout change failed") + tr.bind)
        canistersChanged = true
    }

    function openPumpsLayoutList() {
        if (!helper)
            return
        openList(qsTr("Pumps Layout") + tr.bind, layoutValue("pumpsPossibleLayout"), helper.currentPumpsLayoutIndex(),
                 pumpsLayoutChosen)
    }

    function pumpsLayoutChosen(index, name) {
        if (!helper || name === helper.currentPumpsLayoutString())
            return
        if (helper.changePumpsLayout(name))
            toast(qsTr("Pumps Layout successfully changed") + tr.bind)
        else
            toast(qsTr("It's impossible to have Roast and Ground ingredient if the espresso brewer is a Q6100 Horeca")
                  + tr.bind)
        canistersChanged = true
        recomputeArrows()
    }

    function openCanistersLayoutList() {
        if (!helper)
            return
        openList(qsTr("Canisters Layout") + tr.bind, layoutValue("canistersPossibleLayout"),
                 helper.currentCanistersLayoutIndex(), canistersLayoutChosen)
    }

    function canistersLayoutChosen(index, name) {
        if (!helper || name === helper.currentCanistersLayoutString())
            return
        if (helper.changeCanistersLayout(name)) {
            toast(qsTr("Canisters Layout successfully changed") + tr.bind)
            canistersChanged = true
        } else {
            toast(qsTr("Error on changing canisters layout") + tr.bind)
        }
    }

    // The cold-pump list for a mixer pump's valve output (255, no input: the cup outlet), its first entry
    // preselected.
    function openColdPumpList(output) {
        if (!helper)
            return
        var target = output
        openList(qsTr("Choose Cold Pump") + tr.bind, layoutValue("coldPumpsPossibleList"), 0, function(index, name) {
            toast(qsTr("Pumps Layout successfully changed") + tr.bind)
            helper.assignColdPumpsToMixer(name, target)
        })
    }

    function saveLayout() {
        if (!editor || !helper || !configuration) {
            if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                serviceMenuModule.displaySaveToast(false)
            return
        }
        var label = configuration.label
        var proposed = layoutValue("configurationName")
        if (checkInitialValue() && !helper.compareConfigurationNames(label, proposed)) {
            currentLabel = label
            proposedName = proposed
            saveNameDialog.show()
            return
        }
        saveUnderName(label)
    }

    function saveUnderName(name) {
        var success = editor !== null && editor.savePhysicalLayout(name)
        if (success && configuration)
            success = configuration.saveEspressoSettings()
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displaySaveToast(success)
        if (!success) {
            toast(qsTr("Failed to save modifications") + tr.bind)
            layoutSaved(false)
            return
        }
        if (helper && helper.modificationNeedRestart) {
            toast(qsTr("Machine need to restart") + tr.bind)
            configurationManager.reloadPostEditor()
            if (typeof machine !== "undefined" && machine && machine.erogationManager)
                machine.erogationManager.onConfigurationChanged()
            helper.modificationNeedRestart = false
        }
        init()
        layoutSaved(true)
    }

    function editName(proposed) {
        var keyboard = typeof globalKeyboard !== "undefined" ? globalKeyboard : null
        if (!keyboard)
            return
        nameField.text = proposed
        keyboard.title = qsTr("Choose new configuration name") + tr.bind
        keyboard.text = proposed
        keyboard.target = nameField
        if (typeof gGuiEnv !== "undefined" && gGuiEnv)
            gGuiEnv.editionTextItem = nameField
        keyboard.show()
    }

    function discardLayout() {
        var success = editor !== null && editor.discardPhysicalLayout()
        init()
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displayDiscardToast(success)
    }

    modified: canistersChanged || drawnModified

    onSave: saveLayout()
    onDiscard: discardLayout()
    onPageShown: {
        if (hasConfiguration)
            init()
    }
    onPageCompleted: {
        if (visible && hasConfiguration)
            init()
    }

    Connections {
        target: body.helper
        ignoreUnknownSignals: true

        function onPhysicalLayoutChanged() {
            body.layoutRevision = body.layoutRevision + 1
            body.recomputeArrows()
        }
    }

    QtObject {
        id: questionTarget

        property var onConfirmedCall: null
        property var onRejectedCall: null

        function finish(call) {
            onConfirmedCall = null
            onRejectedCall = null
            var dialog = body.confirmDialog()
            if (dialog)
                dialog.showTitleBar = true
            if (call)
                call()
        }

        function confirmed() {
            finish(onConfirmedCall)
        }

        function rejected() {
            finish(onRejectedCall)
        }
    }

    QtObject {
        id: listTarget

        property var onChosenCall: null

        function onItemSelected(index, label) {
            var call = onChosenCall
            onChosenCall = null
            if (call)
                call(index, label)
        }
    }

    // The save's name entry and choice, out of the page's height (the choice shows over the window).
    Item {
        width: 0
        height: 0

        // The configuration name typed after "Edit"; Cancel saves nothing.
        TextInput {
            id: nameField

            function keyboardEnter() {
                body.saveUnderName(text)
            }

            function keyboardCancel() {
            }

            objectName: "configurationNameField"
            visible: false
        }

        ZTThreeChoiceDialog {
            id: saveNameDialog

            objectName: "saveNameDialog"
            // Wide enough for "Maintain current name" on its third of the buttons' row.
            width: 960
            //: Physical Layout edition, save dialog title
            title: qsTr("Save") + tr.bind
            text: qsTr("The Physical Layout is going to be modified, the Configuration name will change from ")
                  + body.currentLabel + qsTr(" to ") + body.proposedName + qsTr("?") + tr.bind
            firstLabel: qsTr("Rename") + tr.bind
            secondLabel: qsTr("Edit") + tr.bind
            thirdLabel: qsTr("Maintain current name") + tr.bind
            onFirstButtonClicked: body.saveUnderName(body.proposedName)
            onSecondButtonClicked: body.editName(body.proposedName)
            onThirdButtonClicked: body.saveUnderName(body.currentLabel)
        }
    }
}
