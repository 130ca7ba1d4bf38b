import QtQuick 2.15
import com.zt 1.0
import "elements"

// The snack and food sub-categories over a keypad on which the customer types the selection number of a product
// of an attached cold-product machine.
CategoryView {
    id: subCategories

    readonly property var slaveMachinesManager: machine ? machine.slaveMachinesManager : null
    // The attached machines: known and in use.
    readonly property var firstSlaveMachine: slaveMachinesManager && slaveMachinesManager.isFirstSlaveMachineActive
                                             ? slaveMachinesManager.firstInstance : null
    readonly property var secondSlaveMachine: slaveMachinesManager && slaveMachinesManager.isSecondSlaveMachineActive
                                              ? slaveMachinesManager.secondInstance : null
    // The digits of a selection number of each machine, 0 without it.
    readonly property int firstSelectionLength: selectionLength(firstSlaveMachine)
    readonly property int secondSelectionLength: selectionLength(secondSlaveMachine)
    readonly property int minimumSelection: slaveMachinesManager ? slaveMachinesManager.minValuePlanogramId : 10
    readonly property int maximumSelection: slaveMachinesManager ? slaveMachinesManager.maxValuePlanogramId : 79
    readonly property bool hasXXMachine: hasType(BaseSlaveMachine.SlaveSelectionTypeXX)
    readonly property bool has0XXMachine: hasType(BaseSlaveMachine.SlaveSelectionType6XX)
    readonly property bool has9XXMachine: hasType(BaseSlaveMachine.SlaveSelectionType4XX)

    // The value built from the typed digits for each machine, and whether it makes a selection of that machine.
    property int firstValue: 0
    property bool firstCompleted: false
    property int secondValue: 0
    property bool secondCompleted: false
    property int slaveMachineSelection: 0
    property int selectedSlaveMachine: BaseSlaveMachine.NoSlaveMachine
    // The product and the typed text while its machine is asked.
    property var productSelected: null
    property string keypadNumber: ""

    // The entries shown without a configuration.
    readonly property var builtInEntries: [
        { "translatedName": qsTr("Sweet Snacks") + tr.bind, "isAvailable": true,
            "imageSource": "qrc:/view/images/subcategories/sweet_snacks.png" },
        { "translatedName": qsTr("Drink Cans") + tr.bind, "isAvailable": true,
            "imageSource": "qrc:/view/images/subcategories/drink_cans.png" },
        { "translatedName": qsTr("Salty Snacks") + tr.bind, "isAvailable": true,
            "imageSource": "qrc:/view/images/subcategories/salty_snacks.png" },
        { "translatedName": qsTr("Bottled Drinks") + tr.bind, "isAvailable": true,
            "imageSource": "qrc:/view/images/subcategories/bottled_drinks.png" }
    ]
    readonly property alias keypad: keypad
    readonly property alias selectionDialog: selectionDialog
    property alias lookupInterval: lookupTimer.interval
    property alias answerInterval: answerTimer.interval

    signal categorySelected(var category)

    function selectionLength(slaveMachine) {
        if (!slaveMachine)
            return 0
        return slaveMachine.selectionsType === BaseSlaveMachine.SlaveSelectionTypeXX ? 2 : 3
    }

    function hasType(type) {
        return (firstSlaveMachine !== null && firstSlaveMachine.selectionsType === type)
                || (secondSlaveMachine !== null && secondSlaveMachine.selectionsType === type)
    }

    function slaveMachineOf(number) {
        if (number === BaseSlaveMachine.FirstSlaveMachine)
            return firstSlaveMachine
        if (number === BaseSlaveMachine.SecondSlaveMachine)
            return secondSlaveMachine
        return null
    }

    function logEvent(text) {
        logger.qmlEventLogParameter(text)
        console.log(text)
    }

    function clearEntry() {
        keypad.number = ""
        firstValue = 0
        firstCompleted = false
        secondValue = 0
        secondCompleted = false
    }

    // A refusal: the line in the event log and on the console, the entry cleared.
    function refuse(text) {
        logEvent(text)
        clearEntry()
    }

    // The entry as one machine reads it: its value with the digit added, and the selection it completes (-1 when
    // none).
    function readEntry(slaveMachine, length, value, digit, typed) {
        var result = { "value": value, "selection": -1 }
        if (!slaveMachine || length === 0 || typed > length)
            return result
        result.value = value + digit * Math.pow(10, length - typed)
        if (typed !== length)
            return result
        if (length === 3) {
            var first = Math.floor(result.value / 100)
            if (slaveMachine.selectionsType === BaseSlaveMachine.SlaveSelectionType6XX && first === 0)
                result.selection = result.value
            else if (slaveMachine.selectionsType === BaseSlaveMachine.SlaveSelectionType4XX && first === 9)
                result.selection = result.value - 900
        } else {
            var tens = Math.floor(result.value / 10)
            if (tens !== 0 && tens !== 9)
                result.selection = result.value
        }
        return result
    }

    function keyPressed(digit) {
        if (digit === "C") {
            clearEntry()
            return
        }
        if (digit === "")
            return
        if (!firstSlaveMachine && !secondSlaveMachine) {
            refuse("Warning: Invalid Slave machines ! Check selection aborted.")
            return
        }
        var typed = keypad.number.length
        if (typed === 1) {
            if (digit === "0" && !has0XXMachine) {
                refuse("Warning: No 0XX slave machine present ! Check selection aborted.")
                return
            }
            if (digit === "9" && !has9XXMachine) {
                refuse("Warning: No 9XX slave machine present ! Check selection aborted.")
                return
            }
            if (digit === "8") {
                refuse("Warning: '8' is not a right S&F selection prefix ! Check selection aborted.")
                return
            }
            if (digit !== "0" && digit !== "9" && !hasXXMachine) {
                refuse("Warning: first digit is not right for a S&F selection for a XX! Check selection aborted.")
                return
            }
        }
        var value = parseInt(digit, 10)
        var first = readEntry(firstSlaveMachine, firstSelectionLength, firstValue, value, typed)
        firstValue = first.value
        if (first.selection >= 0) {
            firstCompleted = true
            complete(BaseSlaveMachine.FirstSlaveMachine, first.selection)
            return
        }
        var second = readEntry(secondSlaveMachine, secondSelectionLength, secondValue, value, typed)
        secondValue = second.value
        if (second.selection >= 0) {
            secondCompleted = true
            complete(BaseSlaveMachine.SecondSlaveMachine, second.selection)
            return
        }
        // Every digit typed and no machine takes the number: a new entry.
        if (typed >= keypad.maxLength)
            clearEntry()
    }

    function complete(slaveMachineNumber, selection) {
        slaveMachineSelection = selection
        selectedSlaveMachine = slaveMachineNumber
        keypadNumber = keypad.number
        if (selection < minimumSelection || selection > maximumSelection) {
            selectedSlaveMachine = BaseSlaveMachine.NoSlaveMachine
            showSelectionUnavailable()
            return
        }
        // No more keys until the product is looked up.
        keypad.enabled = false
        lookupTimer.restart()
    }

    function showSelectionUnavailable() {
        selectionDialog.selectionNumber = keypadNumber
        selectionDialog.show()
        clearEntry()
    }

    // The available snack of the selected machine with the selection number, null when none.
    function findSnack() {
        for (var row = 0; row < snacks.rowCount(); ++row) {
            var product = snacks.get(row)
            if (product && product.productType === Product.SnackType && product.planogramId === slaveMachineSelection
                    && product.slaveMachineNumber === selectedSlaveMachine && product.isAvailable)
                return product
        }
        return null
    }

    function lookUp() {
        var product = findSnack()
        var slaveMachine = slaveMachineOf(selectedSlaveMachine)
        if (!product || !slaveMachine) {
            console.log("Warning: no available snack product with selection " + slaveMachineSelection + " on slave machine "
                        + selectedSlaveMachine)
            selectedSlaveMachine = BaseSlaveMachine.NoSlaveMachine
            showSelectionUnavailable()
            return
        }
        if (!slaveMachine.isSelectionAvailable(slaveMachineSelection, false)) {
            selectedSlaveMachine = BaseSlaveMachine.NoSlaveMachine
            keypad.enabled = true
            refuse("Warning: Fault in delivering check selection message ! Check selection aborted.")
            return
        }
        productSelected = product
        keypadNumber = keypad.number
        clearEntry()
        answerTimer.restart()
    }

    function answerReceived() {
        answerTimer.stop()
        var slaveMachine = slaveMachineOf(selectedSlaveMachine)
        selectedSlaveMachine = BaseSlaveMachine.NoSlaveMachine
        if (!slaveMachine || slaveMachine.selectionStatus !== AbstractSlaveMachine.Dispensing) {
            showSelectionUnavailable()
            return
        }
        var product = productSelected
        userSelectionManager.selectedProduct = product
        if (product.customizationAvailable())
            stack.pushSafe(productComponent, { "requestedSelection": keypadNumber })
        else
            dispatcher.buySelectedProduct()
    }

    function tapped(category) {
        if (stack.busy || !category || !currentConfig)
            return
        userSelectionManager.currentCategory = category
        if (!category.isAvailable) {
            category.fillUnavailableProductsFailures()
            notAvailableDialogOnNotBlockingFailure.show()
            return
        }
        categorySelected(category)
        stack.pushSafe(productsListComponent)
    }

    objectName: "SubCategories"
    sourceModel: currentConfig ? currentConfig.coldCategories : builtInEntries
    colCount: 2
    rowCount: 2
    delegate_type: "subcategory"
    // The configuration may display no sub-category: the invitation to type stands in their place.
    readonly property bool subCategoriesShown: !currentConfig || currentConfig.isAnySubCategoryDisplayed

    onTileClicked: tapped(itemAtTile(tileId))
    onVisibleChanged: {
        // Leaving abandons a pending question.
        lookupTimer.stop()
        answerTimer.stop()
        selectedSlaveMachine = BaseSlaveMachine.NoSlaveMachine
        clearEntry()
        if (visible)
            keypad.enabled = true
    }

    Binding {
        target: subCategories.gridArea
        property: "visible"
        value: subCategories.subCategoriesShown
    }

    ZTSortFilterProxyModel {
        id: snacks

        sourceModel: guiManager.userSelectionModule.productsModel
        filterRole: Snack.ProductTypeRole
        filterFixedString: String(Snack.SnackType)
    }

    Text {
        objectName: "typeSelectionNumberText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: parent.height / 4
        width: 700
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: "Open Sans"
        font.pixelSize: appStyle.huge1FontPixelSize
        color: appStyle.textDarkColor1
        visible: !subCategories.subCategoriesShown
        text: qsTr("Type the selection number") + tr.bind
    }

    Keypad {
        id: keypad

        objectName: "snackKeypad"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 603
        maxLength: Math.max(subCategories.firstSelectionLength, subCategories.secondSelectionLength)
        onDigitPressed: subCategories.keyPressed(digit)
    }

    Timer {
        id: lookupTimer

        objectName: "snackLookupTimer"
        interval: 200
        onTriggered: subCategories.lookUp()
    }

    Timer {
        id: answerTimer

        objectName: "snackAnswerTimer"
        interval: 3000
        onTriggered: {
            subCategories.selectedSlaveMachine = BaseSlaveMachine.NoSlaveMachine
            subCategories.showSelectionUnavailable()
        }
    }

    Connections {
        target: subCategories.slaveMachinesManager
        enabled: subCategories.visible && answerTimer.running
        function onSelectionStatusReceived() { subCategories.answerReceived() }
    }

    Connections {
        target: payment
        function onIsReservationActiveChanged() {
            if (!payment.isReservationActive)
                keypad.enabled = true
        }
    }

    SelectionUnavailableDialog {
        id: selectionDialog

        onClosed: stack.popSafe()
    }
}
