import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../../Components"

// The edition form of the editor's selected beverage: names, PA6 id, recipe, playlist, drink quantity, stop
// feature, lid, jug, dispensing time, upselling items, images and attributes; saves, saves under a new name and
// discards through the editor, and dispenses the beverage for a test on the machine.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    property var beverage: editor ? editor.selectedBeverage : null
    // The form's content height.
    property real itemHeight: implicitHeight
    // The context title: the display name in the translated mode, else the unique name, else the kind's word.
    readonly property string beverageNameString: {
        var text = beverage ? (tr.translatedModeSelected ? nameRows.displayName : beverage.name) : ""
        return text !== "" ? text : qsTr("Beverage") + tr.bind
    }
    readonly property bool displayNameModified: nameRows.displayNameModified
    readonly property bool isVeltaMiravel: typeof isModelVeltaMiravel !== "undefined" && isModelVeltaMiravel === true
    readonly property QtObject configuration: editor ? editor.configuration : null
    readonly property QtObject coffeeToGoSettings: configuration ? configuration.coffeeToGoSettings : null
    readonly property QtObject recipe: beverage ? beverage.recipe : null
    readonly property bool testRunning: typeof machine !== "undefined" && machine && machine.isErogating
    readonly property alias nameRows: nameRows
    readonly property alias actions: actions
    readonly property alias imageDialog: imageDialog
    readonly property alias attributeDialog: attributeDialog
    readonly property alias quickCodeDialog: quickCodeDialog
    readonly property alias powdersTimer: powdersTimer
    // The test dispensing under way: its recipe and the chosen test.
    property QtObject testRecipe: null
    property int testIndex: -1

    signal editUpselling()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function markModified() {
        if (beverage)
            // DatabaseObject.Modified
            beverage.status = Product.Modified
    }

    // Every row back to the beverage's values.
    function resetRows() {
        nameRows.reset()
        pa6.reset()
        recipeRow.reset()
        playlist.reset()
        drinkQuantity.reset()
        forcedQuantity.reset()
        stopFeature.reset()
        lid.reset()
        jug.reset()
        jugDefault.reset()
        minCycles.reset()
        maxCycles.reset()
        defaultCycles.reset()
        upselling.reset()
    }

    function saveBeverage() {
        if (!editor || !beverage)
            return false
        // DatabaseObject.New
        if ((beverage.status === Product.New || nameRows.nameChanged)
                && editor.checkProductDuplicateName(beverage.name, Product.BeverageType)) {
            toast(qsTr("A beverage with same name already exists.") + tr.bind)
            return false
        }
        return actions.save()
    }

    function discardBeverage() {
        var done = actions.discard()
        resetRows()
        return done
    }

    function saveAsBeverage() {
        actions.saveAs()
    }

    function closeDialogs() {
        imageDialog.close()
        actions.close()
        attributeDialog.close()
    }

    // The string-list dialog of the root window on these entries, answering to the handler.
    function openList(title, entries, handler, selected, okLabel) {
        if (typeof globalStringListDialog === "undefined" || !globalStringListDialog)
            return false
        globalStringListDialog.title = title
        globalStringListDialog.model = entries
        globalStringListDialog.selectedIndex = selected
        globalStringListDialog.selectedLabel = selected >= 0 && selected < entries.length ? entries[selected] : ""
        globalStringListDialog.buttonOkLabel = okLabel
        globalStringListDialog.target = handler
        globalStringListDialog.show()
        return true
    }

    function showFailure() {
        if (typeof failedDialog !== "undefined" && failedDialog)
            failedDialog.delayedShow()
    }

    // The recipe of a size (S, M, L) when the beverage holds one per size.
    function sizeRecipe(index) {
        if (!beverage || beverage.recipes === undefined || !beverage.recipes)
            return null
        return index >= 0 && index < beverage.recipes.length ? beverage.recipes[index] : null
    }

    // The test button: the door, the cup carrier and the beverage's recipes first.
    function testBeverage() {
        if (typeof machine !== "undefined" && machine && machine.doorOpened) {
            toast(qsTr("Please close the door before") + tr.bind)
            return
        }
        if (typeof cupSensor !== "undefined" && cupSensor && !cupSensor.isCupCarrierPositionHome) {
            toast(cupSensor.isCupCarrierBlockedByCup ? qsTr("Please remove cup") + tr.bind
                                                     : qsTr("Please waiting cup carrier in home position") + tr.bind)
            return
        }
        if (!beverage) {
            toast(qsTr("No recipe found") + tr.bind)
            return
        }
        var count = beverage.validRecipesCount
        if (count > 1) {
            var small = typeof appLayout !== "undefined" && appLayout && appLayout.isSmall === true
            if (openList(qsTr("Recipe Selection") + tr.bind, ["S", "M", "L"], sizeChoice, -1, "")) {
                globalStringListDialog.width = 400
                globalStringListDialog.height = small && appLayout.dialogsHeight !== undefined
                        ? appLayout.dialogsHeight : 500
            }
        } else if (count === 1) {
            testWithRecipe(beverage.recipe)
        } else {
            toast(qsTr("No recipe found") + tr.bind)
        }
    }

    function testWithRecipe(recipe) {
        if (!recipe || recipe.dbId < 0 || !recipe.isValid) {
            toast(qsTr("Recipe Not Valid") + tr.bind)
            return
        }
        testRecipe = recipe
        editor.selectRecipe(recipe)
        var tests = editor.availableTest
        if (tests.length > 0) {
            openList(qsTr("Available Tests") + tr.bind, tests, testChoice, 0, qsTr("Ok") + tr.bind)
            return
        }
        actions.askTest(qsTr("Test Recipe") + tr.bind, recipeConfirmation)
    }

    function startTest(index) {
        if (!editor || !beverage || !testRecipe)
            return
        testIndex = index
        if (index === AbstractErogationProtocol.ErogationTestOnlyPowders)
            powdersTimer.restart()
        else
            runBeverageTest()
    }

    function runBeverageTest() {
        if (!editor || !beverage || !testRecipe)
            return
        if (editor.erogateTestBeverageOfType(testIndex, beverage, testRecipe))
            toast(qsTr("Beverage test started") + tr.bind)
        else
            showFailure()
    }

    objectName: "beverageEdition"
    spacing: 5
    width: parent ? parent.width : 0
    enabled: !(typeof globalStringListDialog !== "undefined" && globalStringListDialog
               && globalStringListDialog.visible)
    onBeverageChanged: resetRows()
    // Also reached while the page unloads the form: then nothing is left to close.
    onVisibleChanged: {
        if (!visible && root && typeof root.closeDialogs === "function")
            root.closeDialogs()
    }

    ProductEditionActions {
        id: actions

        product: root.beverage
        productType: Product.BeverageType
        nameRows: nameRows
        nameText: root.beverageNameString
        savedToast: qsTr("Beverage saved") + tr.bind
        failedToast: qsTr("Failed to save beverage") + tr.bind
        sameNameToast: qsTr("A beverage with same name already exists.") + tr.bind
        onDiscarded: recipeRow.reset()
    }

    ProductNameRows {
        id: nameRows

        width: root.width
        product: root.beverage
        productType: Product.BeverageType
        uniqueNameDescription: qsTr("Unique name identifying beverage") + tr.bind
        displayNameDescription: qsTr("Name of beverage, as displayed in main screen") + tr.bind
    }

    ProductPA6Row {
        id: pa6

        width: root.width
        product: root.beverage
    }

    TechnicalComboBoxWithDialogRow {
        id: recipeRow

        objectName: "recipeRow"
        width: root.width
        label: qsTr("Recipe") + tr.bind
        description: qsTr("Show used recipe") + tr.bind
        dialogTitle: qsTr("Choose available recipe from list") + tr.bind
        model: validRecipes
        useTranslatedName: true
        initialValue: root.recipe ? root.recipe.translatedName : ""
        onSelectionChangedByUser: {
            var chosen = validRecipes.get(index)
            if (!root.beverage || !chosen)
                return
            root.beverage.recipe = chosen
            root.markModified()
        }
        Component.onCompleted: {
            if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                dialog = globalStringListDialog
        }

        ZTSortFilterProxyModel {
            id: validRecipes

            sourceModel: root.editor ? root.editor.recipes : null
            filterRole: Recipe.IsValidRole
            filterFixedString: "true"
            dynamicSortFilter: true
        }

        Image {
            objectName: "recipeWarning"
            anchors.right: parent.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            fillMode: Image.PreserveAspectFit
            visible: root.beverage !== null && !root.beverage.isValid
            source: "qrc:/com/zt/beverageseditor/gfx/warningIcon.png"

            MouseArea {
                anchors.fill: parent
                onClicked: root.toast(qsTr("Beverage is not available because it has no recipe, or its recipe is invalid")
                                      + tr.bind)
            }
        }
    }

    ProductPlaylistRow {
        id: playlist

        width: root.width
        product: root.beverage
        productType: Product.BeverageType
    }

    TechnicalComboBoxWithDialogRow {
        id: drinkQuantity

        objectName: "drinkQuantityRow"
        width: root.width
        label: qsTr("Drink Quantity") + tr.bind
        description: qsTr("Show drink quantity modes") + tr.bind
        dialogTitle: qsTr("Choose drink quantity display modes from list") + tr.bind
        model: [{ text: qsTr("Shown automatically") + tr.bind, value: Beverage.ShownAutomatically },
                { text: qsTr("Not Shown") + tr.bind, value: Beverage.NotShown },
                { text: qsTr("Shown and editable by technician") + tr.bind, value: Beverage.ShownEditable }]
        useModelDataText: true
        initialValue: root.beverage ? findTextBasedOnValue(root.beverage.drinkQuantityDisplayMode) : ""
        onSelectionChangedByUser: {
            if (!root.beverage)
                return
            root.beverage.drinkQuantityDisplayMode = currentModelItem.value
            root.markModified()
        }
        Component.onCompleted: {
            if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                dialog = globalStringListDialog
        }
    }

    TechnicalPickerWithKeypadRow {
        id: forcedQuantity

        objectName: "forcedDrinkQuantityRow"
        width: root.width
        visible: root.beverage !== null && root.beverage.drinkQuantityDisplayMode === Beverage.ShownEditable
        label: qsTr("Edit label Drink Quantity") + tr.bind
        description: qsTr("Customize displayed drink quantity") + tr.bind
        min: 1
        max: 300
        initialValue: root.beverage ? Math.max(1, root.beverage.forcedDrinkQuantity) : 1
        onValueChangedByUser: {
            if (!root.beverage)
                return
            root.beverage.forcedDrinkQuantity = value
            root.markModified()
        }
    }

    TechnicalCheckBoxRow {
        id: stopFeature

        objectName: "stopFeatureRow"
        width: root.width
        visible: guiSettings.hasStopFeatureSupport
        label: qsTr("Stop Feature") + tr.bind
        description: qsTr("Stop Feature") + tr.bind
        initialValue: root.beverage ? root.beverage.hasStopFeature : false
        onCheckedChangedByUser: {
            if (!root.beverage)
                return
            root.beverage.hasStopFeature = checked
            root.markModified()
        }
    }

    TechnicalCheckBoxRow {
        id: lid

        objectName: "dispenseLidRow"
        width: root.width
        visible: guiSettings.isCoffeeToGoMachineSupported && root.coffeeToGoSettings !== null
                 && !root.coffeeToGoSettings.lidDisabled
        label: qsTr("Dispense Lid") + tr.bind
        description: qsTr("Dispense Lid with beverage") + tr.bind
        initialValue: root.beverage ? root.beverage.dispenseLid : false
        onCheckedChangedByUser: {
            if (!root.beverage)
                return
            root.beverage.dispenseLid = checked
            root.markModified()
        }
    }

    Column {
        objectName: "jugRows"
        width: root.width
        visible: guiSettings.hasJugSupport

        TechnicalCheckBoxRow {
            id: jug

            objectName: "jugRow"
            width: root.width
            label: qsTr("Jug") + tr.bind
            description: qsTr("Enable or not jug feature") + tr.bind
            initialValue: root.beverage ? root.beverage.jugEnabled : false
            onCheckedChangedByUser: {
                if (!root.beverage)
                    return
                root.beverage.jugEnabled = checked
                root.markModified()
            }
        }

        Column {
            width: root.width
            visible: jug.checked

            TechnicalCheckBoxRow {
                id: jugDefault

                objectName: "jugDefaultRow"
                width: root.width
                label: qsTr("Jug selected by default") + tr.bind
                description: qsTr("Select jug mode by default") + tr.bind
                initialValue: root.beverage ? root.beverage.jugDefaultValue : false
                onCheckedChangedByUser: {
                    if (!root.beverage)
                        return
                    root.beverage.jugDefaultValue = checked
                    root.markModified()
                }
            }

            TechnicalPickerWithKeypadRow {
                id: minCycles

                objectName: "minCyclesRow"
                width: root.width
                label: qsTr("Minimum number of cycles") + tr.bind
                description: qsTr("Set the minimum number of jug") + tr.bind
                min: 1
                max: maxCycles.value
                initialValue: root.beverage ? root.beverage.minNumberOfCycles : 1
                onValueChangedByUser: {
                    if (!root.beverage)
                        return
                    root.beverage.minNumberOfCycles = value
                    if (root.beverage.defaultNumberOfCycles < value)
                        root.beverage.defaultNumberOfCycles = value
                    defaultCycles.reset()
                    root.markModified()
                }
            }

            TechnicalPickerWithKeypadRow {
                id: maxCycles

                objectName: "maxCyclesRow"
                width: root.width
                label: qsTr("Maximum number of cycles") + tr.bind
                description: qsTr("Set the maximum number of jug") + tr.bind
                min: minCycles.value
                max: 10
                initialValue: root.beverage ? root.beverage.maxNumberOfCycles : 1
                onValueChangedByUser: {
                    if (!root.beverage)
                        return
                    root.beverage.maxNumberOfCycles = value
                    if (root.beverage.defaultNumberOfCycles > value)
                        root.beverage.defaultNumberOfCycles = value
                    defaultCycles.reset()
                    root.markModified()
                }
            }

            TechnicalPickerWithKeypadRow {
                id: defaultCycles

                objectName: "defaultCyclesRow"
                width: root.width
                label: qsTr("Default number of cycles") + tr.bind
                description: qsTr("Set the default number of jug") + tr.bind
                min: minCycles.value
                max: maxCycles.value
                initialValue: root.beverage ? root.beverage.defaultNumberOfCycles : 1
                onValueChangedByUser: {
                    if (!root.beverage)
                        return
                    root.beverage.defaultNumberOfCycles = value
                    root.markModified()
                }
            }
        }
    }

    TechnicalLabelTextRow {
        objectName: "dispensingTimeRow"
        width: root.width
        visible: !root.isVeltaMiravel
        label: qsTr("Dispensing Time") + tr.bind
        description: qsTr("Show erogation's time") + tr.bind
        text: (root.recipe ? root.recipe.erogationTime / 1000 : 0) + " " + "s"
    }

    Column {
        width: root.width
        visible: guiSettings.isUpsellingSupported

        TechnicalCheckBoxRow {
            id: upselling

            objectName: "upsellingRow"
            width: root.width
            label: qsTr("Active upselling items") + tr.bind
            description: qsTr("Allow to add additional product with the beverage") + tr.bind
            initialValue: root.beverage ? root.beverage.upsellingEnabled : false
            onCheckedChangedByUser: {
                if (!root.beverage)
                    return
                root.beverage.upsellingEnabled = checked
                root.markModified()
            }
        }

        TechnicalButton {
            objectName: "editUpsellingButton"
            anchors.right: parent.right
            width: Math.min(root.width, Math.max(root.width / 2, implicitWidth))
            height: 60
            visible: upselling.checked
            text: qsTr("Edit upselling items") + tr.bind
            onClicked: root.editUpselling()
        }
    }

    ProductDisplayedRow {
        width: root.width
        product: root.beverage
        description: qsTr("Beverage displayed or not to customers") + tr.bind
    }

    Flow {
        objectName: "imageTiles"
        width: root.width
        spacing: 20

        Repeater {
            model: {
                if (!root.beverage)
                    return []
                var handlers = [root.beverage.mainImageHandler]
                if (typeof machine !== "undefined" && machine && machine.isTossani && root.beverage.additionalImage)
                    handlers.push(root.beverage.additionalImage)
                if (typeof isDebugMode !== "undefined" && isDebugMode)
                    handlers.push(root.beverage.dispensingImageHandler)
                return handlers
            }

            ProductImageTile {
                objectName: "imageTile" + index
                handler: modelData
                defaultImage: "qrc:/Zt/ServiceMenu/images/EmptyRecipe.png"
                suggestedSize: root.isVeltaMiravel ? "730 x 398" : "350 x 350"
                showGridSize: root.isVeltaMiravel
                onChooseImage: imageDialog.openFor(handler, title)
            }
        }
    }

    TechnicalButton {
        objectName: "attributesButton"
        width: Math.min(root.width, Math.max(root.width / 2, implicitWidth))
        height: 60
        text: qsTr("Edit Beverage Attributes ") + tr.bind
        onClicked: {
            attributeDialog.product = root.beverage
            attributeDialog.show()
        }
    }

    TechnicalButton {
        objectName: "testBeverageButton"
        width: Math.min(root.width, Math.max(root.width / 2, implicitWidth))
        height: 60
        visible: !(typeof isDesktopCustomerApp !== "undefined" && isDesktopCustomerApp)
        enabled: typeof machine !== "undefined" && machine && !machine.isErogating && machine.isBoilerFilled
        text: qsTr("Test Beverage") + tr.bind
        onClicked: root.testBeverage()
    }

    ProductImageFileDialog {
        id: imageDialog

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : root
        z: 1000
        kindTitle: qsTr("Choose an image for beverage") + tr.bind
        nameText: root.beverageNameString
        onImageChosen: root.markModified()
    }

    ProductAttributeDialog {
        id: attributeDialog

        title: qsTr("Beverage's attributes") + tr.bind
        description: qsTr("Set Attributes for the selected ") + tr.bind
        onConfirmed: root.markModified()
    }

    QSCodesLimitExceededDialog {
        id: quickCodeDialog

        beverageEdition: true
        openOnEditorSignal: root.visible && root.beverage !== null
        onDiscarded: root.discardBeverage()
        onDisabled: root.saveBeverage()
        onRegenerated: root.saveBeverage()
    }

    Timer {
        id: powdersTimer

        interval: 1500
        onTriggered: root.runBeverageTest()
    }

    QtObject {
        id: sizeChoice

        function onItemSelected(index, label) {
            root.testWithRecipe(root.sizeRecipe(index))
        }
    }

    QtObject {
        id: testChoice

        function onItemSelected(index, label) {
            root.startTest(index)
        }
    }

    QtObject {
        id: recipeConfirmation

        function confirmed() {
            if (!root.editor || !root.testRecipe)
                return
            if (root.editor.erogateTestRecipe(root.testRecipe))
                root.toast(qsTr("Recipe test started") + tr.bind)
            else
                root.showFailure()
        }
    }
}
