import QtQuick 2.15
import com.zt 1.0
import com.zt 1.0 as Zt
import com.zt.controls 1.0
import ".."
import "elements"

// The page the customer watches while the machine dispenses one product, a jug, a promotion or a beverage with
// coffee-to-go upsellings. It follows the machine's dispensing signals and returns the stack to its first page
// when the sale is over (onErogationEnd, the only way out).
Item {
    id: root

    objectName: "Dispensing"
    width: parent ? parent.width : 1080
    height: parent ? parent.height : 1540

    // Results of the end of the selection.
    readonly property int endSelectionResultNone: 0
    readonly property int endSelectionResultSuccess: 1
    readonly property int endSelectionResultStopped: 2
    readonly property int endSelectionResultFailed: 3

    readonly property QtObject selection: typeof userSelectionManager !== "undefined" ? userSelectionManager : null
    readonly property QtObject configuration: typeof currentConfig !== "undefined" ? currentConfig : null
    readonly property QtObject productAccessor: configuration ? configuration.productAccessor : null
    readonly property QtObject paymentSettings: configuration ? configuration.paymentSettings : null
    readonly property QtObject generalSettings: configuration ? configuration.generalSettings : null
    readonly property QtObject dadd: machine && machine.erogationManager ? machine.erogationManager.daddManager : null
    readonly property QtObject receiptCode: machine ? machine.receiptQrCode : null

    readonly property QtObject selectedProduct: selection ? selection.selectedProduct : null
    property QtObject erogatedProduct: null
    property QtObject lastProductWithFailure: null

    readonly property bool isPromotion: selectedProduct !== null && selectedProduct.productType === Zt.Product.PromotionType
    readonly property bool beverageInPromotion: isPromotion && selectedProduct.firstProductType === Zt.Product.BeverageType
    readonly property QtObject promotionBeverage: beverageInPromotion && productAccessor
                                                  ? productAccessor.beverageById(selectedProduct.firstProductId) : null
    readonly property bool beverageWithUpsellings: {
        var beverage = isPromotion ? promotionBeverage
                                   : (selectedProduct !== null && selectedProduct.productType === Zt.Product.BeverageType
                                      ? selectedProduct : null)
        return beverage !== null && beverage.hasMultipleProducts
    }
    readonly property var productsList: productsOfSale(selectedProduct, isPromotion, beverageWithUpsellings)

    property int startedErogationCount: 0
    property bool singleProductErogation: true
    property bool currentErogationFailed: false
    property bool atLeastOneColdProductOrCoffeeToGoSucceded: false
    property bool takeCupState: false
    readonly property int currentProductType: erogatedProduct ? erogatedProduct.productType : Zt.Product.AnyType

    // Duration of the progress animation, in milliseconds.
    property int erogationTimer: 4000

    property int upsellingCoffeeToGoPattern: Beverage.CoffeeToGoUpsellingNotSelected
    property int promotionPattern: Promotion.PromotionPatternNotSelected
    property int promotionCoffeeToGoPattern: Promotion.CoffeeToGoInPromotionNotSelected
    property bool thirdProductOfPromotionPresent: false

    property int lastEndSelectionResult: endSelectionResultNone
    readonly property bool isReceiptQrCodeOn: paymentSettings !== null && paymentSettings.receiptQrCodeEnabled
    readonly property bool immediateChange: paymentSettings !== null && paymentSettings.immediateChange
    readonly property bool isDisplayingQrCodeReceipt: endDialog.visible && endDialog.showsQrCode
    // Set while the post-receipt timer runs, cleared before its expiry's action.
    property bool receiptHoldActive: false
    readonly property bool canClose: !isDisplayingQrCodeReceipt && !receiptHoldActive
    property bool shouldClose: false
    property bool isMultipleDispensingCancelled: false

    // The delays of the page, kept as the machine uses them; tests read and shorten them.
    property int failureDialogTime: 5000
    property alias postReceiptInterval: postReceiptTimer.interval
    property alias multipleSaleStopInterval: multipleSaleStopTimer.interval
    property alias jugCreditInterval: jugCreditTimer.interval
    property int finalAnimationDelay: 2500
    property int finalAnimationShortDelay: 1667
    readonly property alias endDialogInterval: endDialogTimer.interval
    readonly property alias progressPaused: progressAnimation.paused
    readonly property alias progressRunning: progressAnimation.running
    readonly property alias endDialog: endDialog
    readonly property alias questionnaire: questionnaire

    // What the dispensing area shows.
    property string textLine: ""
    property bool productPictureShown: true
    property bool progressHidden: false
    property bool takeProductAnimationStarted: false
    // The take-product animation on screen: "", "cup", "coldProduct", "coffeeToGoLid" or "coffeeToGoSnack".
    property string takeProductAnimation: ""
    // The loader on screen: "", "snack" or "coffeeToGo".
    property string loaderShown: ""
    property var pendingFinalAnimations: []

    // ---- Sale composition ----

    function isValidProduct(product) {
        return product !== null && product !== undefined && selection !== null && product !== selection.emptyProduct
                && product.isValid
    }

    function productById(id) {
        return productAccessor ? productAccessor.productById(id) : null
    }

    function promotionProducts(promotion) {
        var products = []
        var first = productById(promotion.firstProductId)
        var second = productById(promotion.secondProductId)
        if (first)
            products.push(first)
        if (second)
            products.push(second)
        if (promotion.thirdProductId !== promotion.productIdNotFound) {
            var third = productById(promotion.thirdProductId)
            if (third)
                products.push(third)
        }
        return products
    }

    function productsOfSale(product, promotion, withUpsellings) {
        if (!product || !productAccessor)
            return []
        if (promotion && !withUpsellings)
            return promotionProducts(product)
        if (withUpsellings && !promotion)
            return productAccessor.getCTGProductFromBeverageUpselling(product)
        if (withUpsellings && promotion)
            return productAccessor.filterProductsFromUpsellingPromotion(product, ProductAccessor.allProducts)
        return []
    }

    function isLid(product) {
        return product !== null && product !== undefined && product.productType === Zt.Product.CoffeeToGoType
                && product.isLid === true
    }

    // The upselling pattern of a list whose first entry is the beverage.
    function upsellingPatternOf(list) {
        if (!list || list.length < 2)
            return Beverage.CoffeeToGoUpsellingNotSelected
        var secondIsLid = isLid(list[1])
        for (var i = 2; i < list.length; ++i) {
            if (isLid(list[i]) !== secondIsLid)
                return Beverage.CoffeeToGoUpsellingWithSnacksAndLid
        }
        return secondIsLid ? Beverage.CoffeeToGoUpsellingWithOnlyLid : Beverage.CoffeeToGoUpsellingWithOnlySnacks
    }

    // The coffee-to-go pattern of a promotion's coffee-to-go products by their lid flags.
    function coffeeToGoPatternOf(products) {
        if (products.length === 0)
            return Promotion.CoffeeToGoInPromotionNotSelected
        var lids = 0
        for (var i = 0; i < products.length; ++i) {
            if (isLid(products[i]))
                ++lids
        }
        if (lids === products.length)
            return Promotion.CoffeeToGoInPromotionWithOnlyLids
        if (lids === 0)
            return Promotion.CoffeeToGoInPromotionWithOnlySnacks
        return Promotion.CoffeeToGoInPromotionWithSnacksAndLids
    }

    function computePatterns() {
        upsellingCoffeeToGoPattern = Beverage.CoffeeToGoUpsellingNotSelected
        promotionPattern = Promotion.PromotionPatternNotSelected
        promotionCoffeeToGoPattern = Promotion.CoffeeToGoInPromotionNotSelected
        thirdProductOfPromotionPresent = isPromotion && selectedProduct.thirdProductId !== selectedProduct.productIdNotFound
        if (beverageWithUpsellings) {
            var list = isPromotion && productAccessor
                    ? productAccessor.filterProductsFromUpsellingPromotion(selectedProduct, ProductAccessor.BeverageAndCTG)
                    : productsList
            upsellingCoffeeToGoPattern = upsellingPatternOf(list)
        }
        if (!isPromotion)
            return
        var products = promotionProducts(selectedProduct)
        var first = products.length > 0 ? products[0] : null
        if (!first)
            return
        if (first.productType === Zt.Product.BeverageType) {
            var second = products.length > 1 ? products[1] : null
            if (second && second.productType === Zt.Product.SnackType) {
                promotionPattern = Promotion.PromotionWithOnlySnacks
                return
            }
            promotionPattern = Promotion.PromotionWithOnlyCoffeeToGo
            promotionCoffeeToGoPattern = coffeeToGoPatternOf(products.slice(1))
            return
        }
        if (first.productType === Zt.Product.SnackType) {
            promotionPattern = Promotion.PromotionWithOnlySnacks
            return
        }
        promotionPattern = Promotion.PromotionWithOnlyCoffeeToGo
        promotionCoffeeToGoPattern = coffeeToGoPatternOf(products)
    }

    function resetForProduct() {
        if (!isValidProduct(selectedProduct))
            return
        erogatedProduct = productsList.length > 0 ? productsList[0] : selectedProduct
        atLeastOneColdProductOrCoffeeToGoSucceded = false
        isMultipleDispensingCancelled = false
        upsellingCoffeeToGoPattern = Beverage.CoffeeToGoUpsellingNotSelected
        promotionPattern = Promotion.PromotionPatternNotSelected
        promotionCoffeeToGoPattern = Promotion.CoffeeToGoInPromotionNotSelected
        computePatterns()
    }

    onSelectedProductChanged: resetForProduct()
    onProductsListChanged: computePatterns()
    Component.onCompleted: resetForProduct()

    // ---- Progress ----

    // The progress animation's duration for a beverage: simulatedBoard, recipeTime (milliseconds, absent without
    // a custom recipe), jug, cycles, preDispensing.
    function erogationDuration(sale) {
        if (sale.simulatedBoard)
            return sale.jug ? 5000 * sale.cycles : 5000
        if (sale.recipeTime === undefined)
            return 40000
        if (sale.jug)
            return sale.recipeTime * sale.cycles + (sale.preDispensing ? 10000 : 0)
        return sale.recipeTime
    }

    function startProgress() {
        var beverage = erogatedProduct
        var cycles = beverage && beverage.currentNumberOfCycles !== undefined ? beverage.currentNumberOfCycles : 1
        var recipe = selection.selectedCustomRecipe
        erogationTimer = erogationDuration({
            simulatedBoard: typeof isSimulateActuatorBoard !== "undefined" && isSimulateActuatorBoard,
            recipeTime: recipe ? recipe.erogationTime : undefined,
            jug: selection.isJugBeverage,
            cycles: cycles,
            preDispensing: selection.isDoingPreDispensing()
        })
        progressAnimation.stop()
        progressBar.value = 0
        progressAnimation.duration = erogationTimer
        progressAnimation.start()
    }

    // ---- Final animations ----

    // The take-product animations of the end of a snack or coffee-to-go sale, each with its delay after the
    // previous one. The sale: single, productType, withUpsellings, promotion, promotionPattern,
    // promotionCoffeeToGoPattern, upsellingPattern and dispensedIsLid.
    function finalAnimationPlan(sale) {
        var snack = "coffeeToGoSnack"
        var lid = "coffeeToGoLid"
        var delay = finalAnimationDelay
        var step = function (name, wait) { return { animation: name, delay: wait } }
        if (sale.single && sale.productType === Zt.Product.SnackType)
            return [step("coldProduct", 0)]
        if (!sale.withUpsellings) {
            switch (sale.promotionCoffeeToGoPattern) {
            case Promotion.CoffeeToGoInPromotionWithOnlySnacks:
                return [step(snack, 0)]
            case Promotion.CoffeeToGoInPromotionWithOnlyLids:
                return [step(lid, 0)]
            case Promotion.CoffeeToGoInPromotionWithSnacksAndLids:
                return [step(snack, 0), step(lid, delay)]
            default:
                return [step(sale.dispensedIsLid ? lid : snack, 0)]
            }
        }
        if (!sale.promotion) {
            switch (sale.upsellingPattern) {
            case Beverage.CoffeeToGoUpsellingWithOnlyLid:
                return [step(lid, 0)]
            case Beverage.CoffeeToGoUpsellingWithSnacksAndLid:
                return [step(snack, 0), step(lid, delay)]
            default:
                return [step(snack, 0)]
            }
        }
        if (sale.promotionPattern === Promotion.PromotionWithOnlySnacks) {
            if (sale.upsellingPattern === Beverage.CoffeeToGoUpsellingWithSnacksAndLid)
                return [step("coldProduct", 0), step(snack, finalAnimationShortDelay), step(lid, finalAnimationShortDelay)]
            return [step("coldProduct", 0),
                    step(sale.upsellingPattern === Beverage.CoffeeToGoUpsellingWithOnlySnacks ? snack : lid, delay)]
        }
        switch (sale.promotionCoffeeToGoPattern) {
        case Promotion.CoffeeToGoInPromotionWithOnlySnacks:
            if (sale.upsellingPattern === Beverage.CoffeeToGoUpsellingWithOnlySnacks)
                return [step(snack, 0)]
            return [step(snack, 0), step(lid, delay)]
        case Promotion.CoffeeToGoInPromotionWithOnlyLids:
            if (sale.upsellingPattern === Beverage.CoffeeToGoUpsellingWithOnlyLid)
                return [step(lid, 0)]
            return [step(snack, 0), step(lid, delay)]
        default:
            return [step(snack, 0), step(lid, delay)]
        }
    }

    function finalAnimationSteps() {
        return finalAnimationPlan({
            single: singleProductErogation,
            productType: currentProductType,
            withUpsellings: beverageWithUpsellings,
            promotion: isPromotion,
            promotionPattern: promotionPattern,
            promotionCoffeeToGoPattern: promotionCoffeeToGoPattern,
            upsellingPattern: upsellingCoffeeToGoPattern,
            dispensedIsLid: isLid(erogatedProduct)
        })
    }

    function showFinalAnimations() {
        var steps = finalAnimationSteps()
        finalAnimationTimer.stop()
        takeProductAnimationStarted = true
        takeProductAnimation = steps[0].animation
        pendingFinalAnimations = steps.slice(1)
        runNextFinalAnimation()
    }

    function runNextFinalAnimation() {
        if (pendingFinalAnimations.length === 0)
            return
        finalAnimationTimer.interval = Math.max(1, pendingFinalAnimations[0].delay)
        finalAnimationTimer.start()
    }

    function stopFinalAnimations() {
        finalAnimationTimer.stop()
        pendingFinalAnimations = []
        if (takeProductAnimation !== "cup")
            takeProductAnimation = ""
    }

    function hideTakeCup() {
        if (takeProductAnimation === "cup")
            takeProductAnimation = ""
    }

    // ---- Questionnaire ----

    readonly property QtObject satisfaction: typeof globalStatistics !== "undefined" && globalStatistics
                                             ? globalStatistics.satisfactionStatistics : null

    function countDeliveryForQuestionnaire() {
        var every = generalSettings ? generalSettings.deliveriesBeforeShowingQuestionnaire : 0
        if (!satisfaction || every === 0)
            return
        var count = satisfaction.deliveriesSinceLastQuestionnaire + 1
        satisfaction.deliveriesSinceLastQuestionnaire = count
        if (count >= every) {
            satisfaction.deliveriesSinceLastQuestionnaire = 0
            questionnaire.visible = true
        } else {
            questionnaire.visible = false
        }
    }

    function answerQuestionnaire(answer) {
        if (satisfaction)
            satisfaction.addAnswer(answer)
        questionnaire.visible = false
    }

    function abandonQuestionnaire() {
        if (questionnaire.visible)
            answerQuestionnaire(0)
    }

    // ---- Machine signals ----

    function isJugCupPending() {
        return selection.isInJugErogation && !selection.isLastJugErogation() && !machine.isStopped
    }

    function onStarted() {
        lastEndSelectionResult = endSelectionResultNone
        var multiple = productsList.length > 0
        if (multiple)
            erogatedProduct = productsList[Math.min(startedErogationCount, productsList.length - 1)]
        else if (isValidProduct(selectedProduct))
            erogatedProduct = selectedProduct
        productPictureShown = true
        ++startedErogationCount
        currentErogationFailed = false
        if (startedErogationCount === 1)
            singleProductErogation = productsList.length === 0
        countDeliveryForQuestionnaire()
        if (!singleProductErogation && startedErogationCount >= 2 && productsList[0].productType === Zt.Product.BeverageType) {
            textLine = ""
            hideTakeCup()
        }
        var type = currentProductType
        if (type === Zt.Product.SnackType || type === Zt.Product.CoffeeToGoType) {
            loaderShown = type === Zt.Product.SnackType ? "snack" : "coffeeToGo"
            if (!singleProductErogation && startedErogationCount >= 2)
                video.next()
            return
        }
        if (type !== Zt.Product.BeverageType)
            return
        if (progressAnimation.paused)
            progressAnimation.resume()
        if (selection.isInJugErogation && startedErogationCount > 1)
            return
        progressHidden = false
        startProgress()
    }

    function onTakeCup() {
        if (isJugCupPending()) {
            progressAnimation.pause()
            return
        }
        if (selection.isDoingPreDispensing() || currentErogationFailed)
            return
        abandonQuestionnaire()
        if (currentProductType === Zt.Product.BeverageType || currentProductType === Zt.Product.SpecialType) {
            productPictureShown = false
            takeProductAnimationStarted = true
            takeProductAnimation = "cup"
            textLine = qsTr("please take your beverage") + tr.bind
            takeCupState = true
        }
        openEndDialog(endSelectionResultSuccess)
    }

    function onDone() {
        if (isJugCupPending() || selection.isDoingPreDispensing())
            return
        if (currentProductType !== Zt.Product.SnackType && currentProductType !== Zt.Product.CoffeeToGoType)
            return
        if (!currentErogationFailed)
            atLeastOneColdProductOrCoffeeToGoSucceded = true
        if (selection.multipleDispensingDone() && atLeastOneColdProductOrCoffeeToGoSucceded) {
            loaderShown = ""
            showFinalAnimations()
            productPictureShown = false
            textLine = qsTr("please take your product") + tr.bind
        }
    }

    function onCupRemoved() {
        if (isJugCupPending() || selection.isDoingPreDispensing())
            return
        if (!canClose) {
            shouldClose = true
            return
        }
        takeCupState = false
        textLine = ""
        hideTakeCup()
        endDialogTimedOut()
    }

    function onStopped() {
        progressHidden = true
        abandonQuestionnaire()
        openEndDialog(endSelectionResultStopped)
    }

    function onOutOfService(outOfService) {
        if (!outOfService)
            return
        textLine = ""
        hideTakeCup()
        endDialogTimedOut()
    }

    function onFailed() {
        currentErogationFailed = true
        lastProductWithFailure = erogatedProduct
        if (currentProductType === Zt.Product.SnackType || currentProductType === Zt.Product.CoffeeToGoType) {
            loaderShown = ""
        } else {
            progressHidden = true
            textLine = ""
            hideTakeCup()
        }
        abandonQuestionnaire()
        openEndDialog(endSelectionResultFailed)
    }

    function onColdProductReset() {
        if ((singleProductErogation && !currentErogationFailed)
                || (!singleProductErogation && !selection.isMultipleDispensingCancelled()
                    && selection.multipleDispensingDone()))
            onErogationEnd()
    }

    function isJugSale() {
        return selection.isJugBeverage && (selection.isInJugErogation || selection.isLastJugErogation())
    }

    Connections {
        target: machine
        ignoreUnknownSignals: true

        function onErogationStarted() { root.onStarted() }
        function onErogationTakeCup() { root.onTakeCup() }
        function onErogationDone() { root.onDone() }
        function onErogationDoneCupRemoved() { root.onCupRemoved() }
        function onErogationStopped() { root.onStopped() }
        function onOutOfService(outOfService) { root.onOutOfService(outOfService) }
        function onShowErogationFailed() { root.onFailed() }
        function onResetSelectedColdProduct() { root.onColdProductReset() }
    }

    Connections {
        target: root.selection

        function onStopDispensingMultipleProduct() { multipleSaleStopTimer.restart() }
    }

    Connections {
        target: typeof payment !== "undefined" ? payment : null
        ignoreUnknownSignals: true

        function onNotEnoughCredit() {
            if (root.isJugSale() && payment.generalProtocol === Payment.GeneralProtocolExe)
                jugCreditTimer.restart()
        }
        function onPreAuthorizeVendFinished(success) {
            if (!root.isJugSale())
                return
            if (payment.generalProtocol === Payment.GeneralProtocolExe)
                jugCreditTimer.stop()
            else if (payment.generalProtocol === Payment.GeneralProtocolMdb && !success)
                root.onErogationEnd()
        }
    }

    Timer {
        id: multipleSaleStopTimer

        objectName: "multipleSaleStopTimer"
        interval: 7000
        onTriggered: {
            if (!root.isMultipleDispensingCancelled)
                root.onErogationEnd()
        }
    }

    Timer {
        id: jugCreditTimer

        objectName: "jugCreditTimer"
        interval: 7000
        onTriggered: {
            payment.cancelExecutiveVendRequest()
            root.onErogationEnd()
        }
    }

    Timer {
        id: finalAnimationTimer

        onTriggered: {
            if (root.pendingFinalAnimations.length === 0)
                return
            var steps = root.pendingFinalAnimations
            root.takeProductAnimation = steps[0].animation
            root.pendingFinalAnimations = steps.slice(1)
            root.runNextFinalAnimation()
        }
    }

    // ---- End of the sale ----

    function onErogationEnd() {
        if (!canClose) {
            shouldClose = true
            return
        }
        shouldClose = false
        multipleSaleStopTimer.stop()
        jugCreditTimer.stop()
        // The stack ignores a pop during a page turn: the end waits for the turn to finish.
        if (stack.busy) {
            endAfterTurnTimer.restart()
            return
        }
        stack.popToInitialItem()
    }

    Timer {
        id: endAfterTurnTimer

        interval: 20
        onTriggered: root.onErogationEnd()
    }

    function endDialogDuration() {
        if (!endDialog.showsQrCode)
            return failureDialogTime
        if (!paymentSettings)
            return failureDialogTime
        return (receiptCode && receiptCode.isValid ? paymentSettings.receiptQrCodeShowTime
                                                   : paymentSettings.receiptQrCodeWaitTime) * 1000
    }

    function openEndDialog(result) {
        if (typeof notAvailableDialogOnNotBlockingFailure !== "undefined" && notAvailableDialogOnNotBlockingFailure
                && notAvailableDialogOnNotBlockingFailure.visible)
            notAvailableDialogOnNotBlockingFailure.close()
        lastEndSelectionResult = result
        var failed = result === endSelectionResultFailed
        if ((!isReceiptQrCodeOn && !failed) || (result === endSelectionResultStopped && !immediateChange))
            return
        endDialog.clear()
        if (failed) {
            endDialog.message = qsTr("Selection Failed") + tr.bind
            endDialog.productName = lastProductWithFailure ? lastProductWithFailure.translatedName + ":" : ""
            endDialog.showsAlertIcon = true
        }
        endDialog.showsQrCode = isReceiptQrCodeOn && (result === endSelectionResultSuccess || immediateChange)
        endDialogTimer.interval = Math.max(1, endDialogDuration())
        endDialog.visible = true
        endDialogTimer.restart()
    }

    // The end dialog's time-out action, also run when the cup is removed or the machine goes out of service.
    function endDialogTimedOut() {
        var wasShowingCode = isDisplayingQrCodeReceipt
        endDialogTimer.stop()
        if (wasShowingCode) {
            if (lastEndSelectionResult !== endSelectionResultFailed) {
                receiptHoldActive = true
                postReceiptTimer.start()
            }
            endDialog.visible = false
            endDialog.clear()
            if (receiptCode)
                receiptCode.reset()
            if (!receiptHoldActive && shouldClose)
                onErogationEnd()
            return
        }
        endDialog.visible = false
        endDialog.clear()
        if (singleProductErogation || isMultipleDispensingCancelled || selection.isMultipleDispensingCancelled()) {
            isMultipleDispensingCancelled = true
            onErogationEnd()
        }
    }

    Timer {
        id: endDialogTimer

        objectName: "endDialogTimer"
        onTriggered: root.endDialogTimedOut()
    }

    // After a receipt code, the page may close only 2000 ms later.
    Timer {
        id: postReceiptTimer

        objectName: "postReceiptTimer"
        interval: 2000
        onTriggered: {
            root.receiptHoldActive = false
            if (root.shouldClose)
                root.onErogationEnd()
        }
    }

    Connections {
        target: root.receiptCode

        function onIsValidChanged() {
            if (!endDialog.visible || !endDialog.showsQrCode)
                return
            endDialogTimer.interval = Math.max(1, root.endDialogDuration())
            endDialogTimer.restart()
        }
    }

    onCanCloseChanged: {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.setUserUiInactivityTimerEnabled(canClose)
    }

    onVisibleChanged: {
        shouldClose = false
        lastEndSelectionResult = endSelectionResultNone
        if (!visible && receiptCode)
            receiptCode.reset()
    }

    Component.onDestruction: {
        if (!canClose && typeof guiManager !== "undefined" && guiManager)
            guiManager.setUserUiInactivityTimerEnabled(true)
    }

    // ---- Layout ----

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: typeof guiCustomization !== "undefined" && guiCustomization
                 && guiCustomization.backgroundCustomizationTransparent === true ? 0 : 0.9
    }

    // Swallows the touches that reach the page's background.
    MouseArea {
        anchors.fill: parent
    }

    // Entertainment area: video, web pages and news.
    readonly property QtObject pageWebViews: typeof webViews !== "undefined" ? webViews : null
    readonly property QtObject news: typeof newsFeed !== "undefined" ? newsFeed : null
    readonly property QtObject videoPlaylist: typeof playlistController !== "undefined" && playlistController
                                              ? playlistController.playlist : null
    readonly property bool videoTabAvailable: videoPlaylist !== null && videoPlaylist.mediaCount > 0
    readonly property bool webTabAvailable: pageWebViews !== null && pageWebViews.isWebViewsErogationModuleVisible
                                            && pageWebViews.isEnabled
    readonly property bool newsTabAvailable: news !== null && news.isRssFeedsErogationModuleVisible && !news.isFixedFeed
    readonly property var tabs: {
        var list = []
        if (videoTabAvailable)
            list.push("video")
        if (webTabAvailable)
            list.push("web")
        if (newsTabAvailable)
            list.push("news")
        return list
    }
    property string activeTab: ""

    function selectTab(tab) {
        activeTab = tab
        if (tab === "web")
            webArea.reloadPage()
    }

    onTabsChanged: {
        if (tabs.indexOf(activeTab) < 0)
            activeTab = tabs.length > 0 ? tabs[0] : ""
    }

    Item {
        id: entertainment

        objectName: "entertainmentArea"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: dispensingArea.top
        anchors.bottomMargin: 68
        visible: root.tabs.length > 0

        onVisibleChanged: {
            if (visible && root.activeTab === "web")
                webArea.reloadPage()
        }

        Row {
            id: tabBar

            objectName: "dispensingTabBar"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 50
            anchors.rightMargin: 50
            height: 59
            visible: root.tabs.length > 1

            Repeater {
                model: root.tabs

                delegate: VideoWebRssFeedTab {
                    objectName: "dispensingTab_" + modelData
                    width: tabBar.width / root.tabs.length
                    height: tabBar.height
                    activeTab: root.activeTab === modelData
                    label: modelData === "video" ? qsTr("VIDEO") + tr.bind
                                                 : modelData === "web" ? qsTr("WEB") + tr.bind : qsTr("RSS FEED") + tr.bind
                    icon: "qrc:/view/images/dispensing/" + (modelData === "video" ? "tabVideo.png"
                                                                                  : modelData === "web" ? "tabWeb.png"
                                                                                                        : "tabNews.png")

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.selectTab(modelData)
                    }
                }
            }
        }

        Item {
            id: tabContent

            anchors.top: tabBar.visible ? tabBar.bottom : parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            ZTVideoPlaylist {
                id: video

                objectName: "dispensingVideo"
                anchors.fill: parent
                visible: root.activeTab === "video"
            }

            WebUI {
                id: webArea

                objectName: "dispensingWeb"
                anchors.fill: parent
                visible: root.activeTab === "web"
            }

            RssFeedsDispensing {
                objectName: "dispensingNews"
                anchors.fill: parent
                visible: root.activeTab === "news"
            }
        }
    }

    Item {
        id: dispensingArea

        objectName: "dispensingArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 68
        anchors.rightMargin: 68
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 245
        height: 385

        Item {
            id: pictureArea

            width: 350
            height: 315
            anchors.verticalCenter: parent.verticalCenter

            Image {
                id: productPicture

                objectName: "dispensingProductPicture"
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                visible: root.productPictureShown && root.isValidProduct(root.erogatedProduct)
                source: {
                    var product = root.erogatedProduct
                    if (!visible || !product)
                        return ""
                    var picture = product.dispensingImage.toString()
                    return picture !== "" ? picture : product.image
                }
            }

            Item {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 80
                anchors.horizontalCenter: parent.horizontalCenter
                width: canisterImage.width
                height: canisterImage.height
                anchors.horizontalCenterOffset: width / 2
                visible: productPicture.visible && root.currentProductType === Zt.Product.BeverageType

                ProductCanisterImage {
                    id: canisterImage

                    recipe: parent.visible && root.selection ? root.selection.selectedCustomRecipe : null
                }
            }

            TakeProductAnimation {
                objectName: "takeCupAnimation"
                anchors.centerIn: parent
                visible: root.takeProductAnimation === "cup"
                source: "qrc:/view/images/dispensing/takeCup.png"
            }

            TakeProductAnimation {
                objectName: "takeColdProductAnimation"
                anchors.centerIn: parent
                visible: root.takeProductAnimation === "coldProduct"
                source: "qrc:/view/images/dispensing/takeColdProduct.png"
            }

            TakeProductAnimation {
                objectName: "takeCoffeeToGoLidAnimation"
                anchors.centerIn: parent
                visible: root.takeProductAnimation === "coffeeToGoLid"
                source: "qrc:/view/images/dispensing/coffeeToGoLid.png"
            }

            TakeProductAnimation {
                objectName: "takeCoffeeToGoSnackAnimation"
                anchors.centerIn: parent
                visible: root.takeProductAnimation === "coffeeToGoSnack"
                source: "qrc:/view/images/dispensing/coffeeToGoSnack.png"
            }
        }

        Column {
            anchors.left: pictureArea.right
            anchors.leftMargin: 40
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 20

            Text {
                objectName: "dispensingProductName"
                width: parent.width
                text: root.isValidProduct(root.erogatedProduct) ? root.erogatedProduct.translatedName : ""
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 44
                font.bold: true
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Text {
                objectName: "dispensingTextLine"
                width: parent.width
                text: root.textLine
                color: "#00ffe4"
                font.family: "Open Sans"
                font.pixelSize: 32
                wrapMode: Text.WordWrap
            }

            Item {
                width: parent.width
                height: 140

                DispensingProgressBar {
                    id: progressBar

                    objectName: "dispensingProgressBar"
                    width: parent.width
                    visible: root.currentProductType === Zt.Product.BeverageType && root.selection !== null
                             && root.selection.currentState === UserSelectionManager.ErogationState
                             && !root.progressHidden

                    NumberAnimation on value {
                        id: progressAnimation

                        running: false
                        from: 0
                        to: 100
                        duration: root.erogationTimer
                        easing.type: Easing.Linear
                    }
                }

                DispensingLoader {
                    objectName: "snackLoader"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.loaderShown === "snack"
                }

                DispensingLoader {
                    objectName: "coffeeToGoLoader"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.loaderShown === "coffeeToGo"
                }
            }

            Rectangle {
                id: stopButton

                objectName: "dispensingStopButton"
                width: 260
                height: 90
                radius: 45
                color: stopArea.pressed ? "#a02020" : "#d03030"
                visible: !root.isPromotion && root.currentProductType === Zt.Product.BeverageType && root.selection !== null
                         && root.selection.currentState === UserSelectionManager.ErogationState
                         && root.erogatedProduct !== null
                         && (root.erogatedProduct.hasStopFeature || root.selection.isJugBeverage)
                         && root.takeProductAnimation !== "cup"

                Text {
                    anchors.centerIn: parent
                    text: qsTr("STOP") + tr.bind
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 36
                    font.bold: true
                }

                MouseArea {
                    id: stopArea

                    anchors.fill: parent
                    onClicked: {
                        if (!machine.isErogating)
                            return
                        guiManager.displayToast(qsTr("Dispensing Stopped. Please wait until the delivery complete")
                                                + tr.bind, 3)
                        machine.stopErogation()
                    }
                }
            }

            Rectangle {
                objectName: "simulateErogationFailedButton"
                width: 420
                height: 60
                color: "#404040"
                visible: typeof isDebugMode !== "undefined" && isDebugMode && machine && machine.isErogating
                         && !root.takeProductAnimationStarted

                Text {
                    anchors.centerIn: parent
                    text: "simulate erogation failed"
                    color: "white"
                    font.pixelSize: 24
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: machine.stopErogationWithFailedMessage()
                }
            }
        }
    }

    QuestionnaireView {
        id: questionnaire

        objectName: "questionnaire"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        anchors.horizontalCenter: parent.horizontalCenter
        onAnswered: root.answerQuestionnaire(answer)
    }

    OpenDaddPopup {
        objectName: "openDaddPopup"
        anchors.top: parent.top
        anchors.topMargin: 61
        anchors.horizontalCenter: parent.horizontalCenter
        dadd: root.dadd
        visible: root.dadd !== null && root.dadd.enabled && root.dadd.isDoorClosed && root.dadd.readyForRequest
                 && root.takeCupState
    }

    ProductAlertDialog {
        id: endDialog

        objectName: "endDialog"
        anchors.top: parent.top
        anchors.topMargin: 240
        anchors.horizontalCenter: parent.horizontalCenter
        qrCodeValid: root.receiptCode !== null && root.receiptCode.isValid
        qrCodeData: root.receiptCode !== null ? root.receiptCode.data : ""
    }
}
