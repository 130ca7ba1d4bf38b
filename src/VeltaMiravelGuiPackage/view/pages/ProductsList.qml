import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../controls"
import "elements"

// The product grid of the current category (or of the filter results): a tap checks that the product can be
// sold, selects it and opens the product page or buys it at once.
CategoryView {
    id: productsList

    // The source is the filter page's results (products of the products model) rather than the category's.
    property bool useProductsModel: false
    readonly property var category: userSelectionManager.currentCategory
    readonly property bool filterCategory: category !== null && category.categoryType === Category.FilterType
    readonly property bool directSelection: category !== null && category.categoryType === Category.DirectSelection
    readonly property var slaveMachinesManager: machine ? machine.slaveMachinesManager : null
    readonly property alias notAvailableDialog: notAvailableDialogOnNotBlockingFailure
    readonly property alias cupDialog: cupDialog

    // The attached-machine checks under way: the product to select at the end, the snacks still to verify and
    // the machine whose answer is awaited.
    property var productToSelect: null
    property var pendingSnacks: []
    property var checkedMachine: null

    objectName: "ProductList"
    useSectionModel: true
    sourceModel: category ? category.displayedProductsModel : null
    colCount: filterCategory ? 2 : (category ? category.columns : 2)
    rowCount: filterCategory ? 4 : (category ? category.rows : 5)
    delegate_type: directSelection ? "direct_selection" : "product"
    headerHeight: sugarPreselection.visible ? sugarPreselection.height : 0

    function logEvent(text) {
        logger.qmlEventLogParameter(text)
        console.log(text)
    }

    function slaveMachineOf(number) {
        if (!slaveMachinesManager)
            return null
        if (number === BaseSlaveMachine.FirstSlaveMachine)
            return slaveMachinesManager.firstInstance
        if (number === BaseSlaveMachine.SecondSlaveMachine)
            return slaveMachinesManager.secondInstance
        return null
    }

    function coffeeToGoUnit() {
        var manager = machine ? machine.coffeeToGoManager : null
        return manager ? manager.coffeeToGo : null
    }

    // The products of a promotion in their order, each with its position (1 to 3); null for a number that names no
    // product, nothing for an empty position.
    function promotionProducts(promotion) {
        var ids = [promotion.firstProductId, promotion.secondProductId, promotion.thirdProductId]
        var products = []
        for (var i = 0; i < ids.length; ++i) {
            if (ids[i] === promotion.productIdNotFound)
                continue
            var product = currentConfig && currentConfig.productAccessor
                          ? currentConfig.productAccessor.productById(ids[i]) : null
            products.push({ "position": i + 1, "product": product })
        }
        return products
    }

    function stopChecks() {
        slaveCheckTimer.stop()
        checkedMachine = null
        pendingSnacks = []
        productToSelect = null
    }

    function abortChecks(product) {
        stopChecks()
        openNotAvailableDialog(product)
    }

    function openNotAvailableDialog(product) {
        notAvailableDialogOnNotBlockingFailure.product = product
        notAvailableDialogOnNotBlockingFailure.refresh()
        notAvailableDialogOnNotBlockingFailure.show()
    }

    // Sends the selection check of the next snack; the answer comes as the manager's selectionStatusReceived.
    function verifyNextSnack() {
        if (pendingSnacks.length === 0) {
            var product = productToSelect
            stopChecks()
            selectProduct(product)
            return
        }
        var entry = pendingSnacks[0]
        pendingSnacks = pendingSnacks.slice(1)
        var snack = entry.product
        var slaveMachine = slaveMachineOf(snack.slaveMachineNumber)
        if (!slaveMachine) {
            logEvent("Warning: Invalid Slave Machine! Check selection aborted.")
            abortChecks(productToSelect)
            return
        }
        if (!slaveMachine.isSelectionAvailable(snack.planogramId, entry.isPromotion)) {
            if (!entry.isPromotion)
                logEvent("Warning: Fault in delivering check selection message of snack product product! Check selection aborted.")
            else
                logEvent("Warning: Fault in delivering check selection message " + (entry.ordinal !== ""
                         ? "of " + entry.ordinal + " promotion product" : "") + "! Check selection aborted.")
            abortChecks(productToSelect)
            return
        }
        checkedMachine = slaveMachine
        slaveCheckTimer.restart()
    }

    function checkSnack(snack) {
        productToSelect = snack
        pendingSnacks = [{ "product": snack, "isPromotion": false, "ordinal": "" }]
        verifyNextSnack()
    }

    function checkPromotionSnacks(promotion) {
        var ordinals = ["", "first", "second", "third"]
        var products = promotionProducts(promotion)
        var snacks = []
        for (var i = 0; i < products.length; ++i) {
            var product = products[i].product
            if (!product) {
                logEvent("Warning: Fault in number of product of a selected promotion! Check selection aborted.")
                openNotAvailableDialog(promotion)
                return
            }
            if (product.productType !== Product.SnackType)
                continue
            snacks.push({ "product": product, "isPromotion": true, "ordinal": ordinals[products[i].position] })
        }
        productToSelect = promotion
        pendingSnacks = snacks
        verifyNextSnack()
    }

    function checkCoffeeToGo(product) {
        var unit = coffeeToGoUnit()
        if (!unit) {
            logEvent("Warning: Invalid CoffeeToGo machine! Check selection aborted.")
            openNotAvailableDialog(product)
            return
        }
        if (unit.isSelectionAvailable(product.planogramId, product.isLid)) {
            selectProduct(product)
            return
        }
        logEvent("Warning: CoffeeToGo selection is not available!")
        openNotAvailableDialog(product)
    }

    function checkPromotionCoffeeToGo(promotion) {
        var products = promotionProducts(promotion)
        for (var i = 0; i < products.length; ++i) {
            var product = products[i].product
            if (!product || product.productType !== Product.CoffeeToGoType)
                continue
            var unit = coffeeToGoUnit()
            if (!unit) {
                logEvent("Warning: Invalid CoffeeToGo machine! Check selection aborted.")
                openNotAvailableDialog(promotion)
                return
            }
            if (!unit.isSelectionAvailable(product.planogramId, product.isLid)) {
                logEvent(["Warning: CoffeeToGo selection", products[i].position, " of promotion is not available!"]
                         .join(" "))
                openNotAvailableDialog(promotion)
                return
            }
        }
        selectProduct(promotion)
    }

    // A tapped (or remotely selected) product: checked by its kind, then selected.
    function handleProduct(product) {
        if (!product)
            return
        stopChecks()
        if (!product.isAvailable) {
            openNotAvailableDialog(product)
            return
        }
        if (product.productType === Product.SnackType) {
            checkSnack(product)
            return
        }
        if (product.productType === Product.PromotionType && product.containsSnackType) {
            checkPromotionSnacks(product)
            return
        }
        if (product.productType === Product.CoffeeToGoType) {
            checkCoffeeToGo(product)
            return
        }
        if (product.productType === Product.PromotionType && product.containsCoffeeToGoType) {
            checkPromotionCoffeeToGo(product)
            return
        }
        selectProduct(product)
    }

    // The list model whose selection becomes the user-selection manager's selected product.
    function selectionModel() {
        if (useProductsModel)
            return guiManager.userSelectionModule.productsModel
        return category ? category.displayedProductsModel : null
    }

    function selectProduct(product) {
        if (!product)
            return
        if (userSelectionManager.remoteSelectionUpdateUI) {
            stack.pushDelayed(productComponent)
            return
        }
        var model = selectionModel()
        if (model) {
            model.resetSelection()
            model.selectedId = product.dbId
        }
        if (directSelection || !product.customizationAvailable()) {
            if (!cupDialog.cupIssuePresent())
                dispatcher.buySelectedProduct()
            return
        }
        stack.pushSafe(productComponent)
    }

    function closeDialogs() {
        stopChecks()
        notAvailableDialogOnNotBlockingFailure.close()
        cupDialog.close()
    }

    onTileClicked: {
        if (stack.busy)
            return
        handleProduct(itemAtTile(tileId))
    }

    onVisibleChanged: {
        if (!visible)
            closeDialogs()
    }

    Component.onCompleted: {
        if (userSelectionManager.isRemoteSelection && userSelectionManager.selectedProduct)
            handleProduct(userSelectionManager.selectedProduct)
    }
    Component.onDestruction: closeDialogs()

    Timer {
        id: slaveCheckTimer

        objectName: "slaveMachineCheckTimer"
        interval: 3000
        onTriggered: productsList.abortChecks(productsList.productToSelect)
    }

    Connections {
        target: productsList.slaveMachinesManager
        enabled: productsList.visible && slaveCheckTimer.running
        function onSelectionStatusReceived() {
            var slaveMachine = productsList.checkedMachine
            if (!slaveMachine)
                return
            slaveCheckTimer.stop()
            productsList.checkedMachine = null
            if (slaveMachine.selectionStatus === AbstractSlaveMachine.Dispensing)
                productsList.verifyNextSnack()
            else
                productsList.abortChecks(productsList.productToSelect)
        }
    }

    Connections {
        target: userSelectionManager
        enabled: productsList.directSelection
        function onWaitingForCupChanged() {
            if (!userSelectionManager.waitingForCup() && userSelectionManager.isProductSelected)
                dispatcher.buySelectedProduct()
        }
    }

    Connections {
        target: payment
        enabled: productsList.directSelection
        function onIsReservationActiveChanged() {
            if (!payment.isReservationActive && !machine.isErogating)
                userSelectionManager.resetSelectedProduct()
        }
    }

    Connections {
        target: guiManager
        function onUserUiInactivityDetected() {
            if (productsList.pages !== 0 && stack.depth === 1 && !notAvailableDialogOnNotBlockingFailure.visible)
                productsList.goToFirstPage()
        }
    }

    Text {
        objectName: "emptyCategoryText"
        anchors.centerIn: parent
        width: parent.width - 80
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: "Open Sans"
        font.pixelSize: appStyle.title3FontPixelSize
        color: appStyle.textDarkColor1
        visible: productsList.productCount === 0
        text: qsTr("This category is empty.\nAll products are unavailable or the machine is out of order.") + tr.bind
    }

    SugarPreselection {
        id: sugarPreselection

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: productsList.directSelection && customization !== null && customization !== undefined
    }

    NotAvailableProductDialog {
        id: notAvailableDialogOnNotBlockingFailure
    }

    MulticupRemoveCupDialog {
        id: cupDialog

        onCupIssueResolved: dispatcher.buySelectedProduct()
    }
}
