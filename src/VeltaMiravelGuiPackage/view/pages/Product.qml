import QtQuick 2.15
import com.zt 1.0
import "../controls"
import "elements"

// The product the customer tapped: picture, price, volume, logo and the controls that customise it (sliders,
// upsellings, jug, no cup). Pushed again with flags it is the second page with the nutritional information,
// the QR page a phone pays with, or the wait for a remote approval. Leaving it cancels a pending vend and resets
// the selection.
SelectionBaseView {
    id: productPage

    objectName: "Product"

    property bool isQRCodePage: false
    property bool isQRCodeFreevendPage: false
    readonly property bool isQRCodeRelatedPage: isQRCodePage || isQRCodeFreevendPage
    property bool show2ndPage: false
    property string requestedSelection: ""

    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property QtObject config: currentConfig
    readonly property QtObject generalSettings: config ? config.generalSettings : null
    readonly property QtObject paymentSettings: config ? config.paymentSettings : null
    readonly property QtObject cupDispenserSettings: config && config.machineSettings
                                                     ? config.machineSettings.cupDispenserSettings : null
    readonly property QtObject productAccessor: config ? config.productAccessor : null

    readonly property QtObject product: userSelectionManager ? userSelectionManager.selectedProduct : null
    readonly property bool beverageSelected: product !== null && product.productType === Product.BeverageType
    readonly property bool snackSelected: product !== null && product.productType === Product.SnackType
    readonly property bool promotionSelected: product !== null && product.productType === Product.PromotionType
    readonly property QtObject selectedBeverage: userSelectionManager ? userSelectionManager.selectedBeverage : null
    readonly property QtObject selectedRecipe: userSelectionManager ? userSelectionManager.selectedCustomRecipe : null
    readonly property bool isJug: userSelectionManager !== null && userSelectionManager.isJugBeverage

    // A promotion's products and the tab shown.
    readonly property var productsList: promotionProducts(product, productAccessor)
    readonly property QtObject promotionBeverage: promotionSelected && product.firstProductType === Product.BeverageType
                                                  && productsList.length > 0 ? productsList[0] : null
    property alias selectedTab: tabs.currentIndex
    readonly property bool beverageSelectedInPromotion: promotionBeverage !== null && selectedTab === 0
    readonly property QtObject tabProduct: promotionSelected && selectedTab < productsList.length
                                           ? productsList[selectedTab] : null

    readonly property bool customizable: userSelectionManager !== null
                                         && userSelectionManager.customizationsModel.length > 0

    // Upsellings of the beverage (or of the promotion's beverage): six slots and their parallel lists.
    readonly property QtObject upsellingBeverage: beverageSelected ? product : promotionBeverage
    readonly property bool beverageWithUpsellings: upsellingBeverage !== null && upsellingBeverage.upsellingEnabled
    readonly property var upsellingList: beverageWithUpsellings && productAccessor
                                         ? productAccessor.getUpsellingsFromBeverage(upsellingBeverage) : []
    property var upsellingImages: []
    property var upsellingNames: []
    property var upsellingPrices: []
    property var upsellingPriceVisible: []
    property var upsellingValid: []
    property var upsellingStates: []
    readonly property bool oneUpsellingEnabled: upsellingValid.indexOf(true) >= 0
    readonly property bool beverageWithValidUpsellings: beverageWithUpsellings && oneUpsellingEnabled

    property bool confirmButtonAlreadyPressed: false

    // An attached cold-product machine's snack.
    property int planogramIdForSelectedColdProduct: -1
    property int selectedSlaveMachine: BaseSlaveMachine.NoSlaveMachine

    // What the page shows.
    readonly property bool upsellingsShown: beverageWithValidUpsellings && !show2ndPage && !isQRCodeRelatedPage
                                            && typeof guiSettings !== "undefined" && guiSettings !== null
                                            && guiSettings.isUpsellingSupported
    readonly property bool slidersShown: customizable && !show2ndPage && !isQRCodeRelatedPage
    readonly property bool showRecipeNutritionalInfo: generalSettings !== null
                                                      && generalSettings.showRecipeNutritionalInfo
    readonly property bool informationButtonShown: showRecipeNutritionalInfo && (slidersShown || upsellingsShown)
                                                   && !isQRCodeRelatedPage
    readonly property bool nutritionalBoxShown: showRecipeNutritionalInfo && !upsellingsShown && !slidersShown
                                                && (beverageSelected || beverageSelectedInPromotion)
                                                && !isQRCodeRelatedPage
    readonly property bool tokenInserted: payment !== null && (payment.freeVendToken || payment.tokenVend)
    readonly property bool jugButtonShown: userSelectionManager !== null && userSelectionManager.canUseJug
                                           && !tokenInserted && !show2ndPage && !isQRCodeRelatedPage
    readonly property QtObject noCupCustomization: customizationOfType(selectedRecipe, RecipeCustomization.NoCup)
    readonly property bool noCupButtonShown: noCupCustomization !== null && machine !== null
                                             && !machine.cupSensorActive
                                             && !(cupDispenserSettings && cupDispenserSettings.chooseWhereDelivery)
                                             && !show2ndPage && !isQRCodeRelatedPage
    readonly property bool priceShown: generalSettings !== null && generalSettings.showBeveragesPrice
                                       && payment !== null && !payment.freeVend && !payment.freeVendToken
                                       && !payment.freeVendSingleVend
    readonly property bool promotionTabsShown: promotionSelected && !isQRCodeRelatedPage
                                               && (show2ndPage || promotionBeverage === null
                                                   || (!customizable && !beverageWithValidUpsellings))
    readonly property url nutritionalPicture: {
        if (isQRCodeRelatedPage || !product)
            return ""
        if (promotionSelected)
            return !beverageSelectedInPromotion && tabProduct && tabProduct.nutritionalImage
                   ? tabProduct.nutritionalImage : ""
        if (snackSelected || (product.productType === Product.CoffeeToGoType && !product.isLid))
            return product.nutritionalImage ? product.nutritionalImage : ""
        return ""
    }
    readonly property bool qrCodeTimerRunning: qrCodeTimer.running
    readonly property int reservationInterval: paymentSettings ? paymentSettings.reservationTime * 1000 : 7000
    readonly property alias qrCodeTimer: qrCodeTimer
    readonly property alias approvalPopup: approvalPopup
    readonly property alias cupDialog: cupDialog
    readonly property alias jugPopup: jugPopup

    function promotionProducts(promotion, accessor) {
        if (!promotion || promotion.productType !== Product.PromotionType || !accessor)
            return []
        var list = []
        var ids = [promotion.firstProductId, promotion.secondProductId, promotion.thirdProductId]
        for (var i = 0; i < ids.length; ++i) {
            var found = accessor.productById(ids[i])
            if (found)
                list.push(found)
        }
        return list
    }

    function customizationOfType(recipe, type) {
        var list = recipe ? recipe.customizations : null
        for (var i = 0; list && i < list.length; ++i) {
            if (list[i] && list[i].type === type)
                return list[i]
        }
        return null
    }

    function customizationPriceVisible() {
        return !isDebugMode && payment !== null && payment.isCustomizationPriceVisible
    }

    function rebuildUpsellingStates() {
        var states = []
        for (var i = 0; i < upsellingList.length; ++i)
            states.push(upsellingList[i] ? upsellingList[i].isActive : false)
        upsellingStates = states
    }

    function rebuildUpsellingPrices() {
        var prices = []
        var visible = []
        for (var i = 0; i < upsellingList.length; ++i) {
            prices.push(upsellingList[i] ? upsellingList[i].priceDisplayed : "")
            visible.push(customizationPriceVisible())
        }
        upsellingPrices = prices
        upsellingPriceVisible = visible
    }

    function rebuildUpsellingNames() {
        var names = []
        for (var i = 0; i < upsellingList.length; ++i)
            names.push(upsellingList[i] ? upsellingList[i].translatedName : "")
        upsellingNames = names
    }

    function rebuildUpsellings() {
        var images = []
        var valid = []
        for (var i = 0; i < upsellingList.length; ++i) {
            images.push(upsellingList[i] ? upsellingList[i].secondImageSource : "")
            valid.push(upsellingList[i] ? upsellingList[i].isValid : false)
        }
        upsellingImages = images
        upsellingValid = valid
        rebuildUpsellingNames()
        rebuildUpsellingPrices()
        rebuildUpsellingStates()
    }

    function resetUpsellingsCustomization() {
        for (var i = 0; i < upsellingList.length; ++i) {
            if (upsellingList[i])
                upsellingList[i].isActive = false
        }
        rebuildUpsellingStates()
    }

    function toggleUpselling(index) {
        var item = index < upsellingList.length ? upsellingList[index] : null
        if (!item || !item.isValid)
            return
        item.isActive = !item.isActive
        rebuildUpsellingStates()
    }

    // The price variation under a syrup choice.
    function displayPrice(customization) {
        if (!customization || customization.type !== RecipeCustomization.SyrupChoice
                || customization.costVariation <= 0 || !payment)
            return ""
        var value = (customization.costVariation / Math.pow(10, payment.decimals)).toFixed(payment.decimals)
        return "<b>%1</b> ".arg(value) + payment.currency
    }

    function cashlessPromptVisible() {
        return typeof dispatcher !== "undefined" && dispatcher !== null && dispatcher.alwaysIdleDialog
               && dispatcher.alwaysIdleDialog.visible
    }

    function confirm() {
        confirmButtonAlreadyPressed = true
        var cup = userSelectionManager.cupPreselection
        if (cup && cup.isAvailable)
            stack.pushSafe(chooseCup)
        else
            dispatcher.buySelectedProduct()
    }

    function confirmClicked() {
        if (machine.isErogating) {
            guiManager.displayCheckCupMessage()
            return
        }
        if (machine.multicupManager && machine.multicupManager.moduleFailureResetRunning) {
            guiManager.displayToast(qsTr("Waiting reset Multicup in progress") + bind)
            return
        }
        var door = machine.erogationManager ? machine.erogationManager.daddManager : null
        if (door && !door.deliveryAreaAccessible) {
            guiManager.displayToast(qsTr("Waiting for delivery area door") + bind)
            return
        }
        if (cupDialog.cupIssuePresent())
            return
        confirm()
    }

    function cancelClicked() {
        var state = userSelectionManager.currentState
        if (state !== UserSelectionManager.BeverageState && state !== UserSelectionManager.CustomizationState) {
            console.warn("CANCEL outside the selection states:", state)
            return
        }
        stack.popToInitialItem()
    }

    onUpsellingListChanged: rebuildUpsellings()
    onProductChanged: {
        planogramIdForSelectedColdProduct = product && product.planogramId !== undefined ? product.planogramId : -1
        selectedSlaveMachine = product && product.slaveMachineNumber !== undefined ? product.slaveMachineNumber
                                                                                   : BaseSlaveMachine.NoSlaveMachine
    }
    Component.onCompleted: {
        rebuildUpsellings()
        productChanged()
        if (isQRCodePage)
            followQrCodeVisibility()
        if (isQRCodeFreevendPage)
            approvalPopup.show()
    }
    Component.onDestruction: {
        // The reset below clears the product: the attached machine's snack is taken first.
        var attachedSnack = snackSelected && planogramIdForSelectedColdProduct !== -1
        var slaveMachine = selectedSlaveMachine
        var planogram = planogramIdForSelectedColdProduct
        payment.cancelVendByUser()
        if (cashlessPromptVisible())
            payment.cancelAlwaysIdleVendRequest()
        payment.cancelExecutiveVendRequest()
        cupDialog.close()
        if (userSelectionManager.isProductSelected && !userSelectionManager.isRemoteSelection
                && !(show2ndPage && (customizable || beverageWithValidUpsellings)))
            userSelectionManager.resetSelectedProduct()
        var slaves = machine ? machine.slaveMachinesManager : null
        if (attachedSnack && slaves && slaves.isEnabled)
            slaves.sendVendDeniedToSelectedSlaveMachine(slaveMachine, planogram)
    }

    Connections {
        target: payment

        function onBeveragePriceDeviceChanged() {
            if (productPage.paymentSettings && productPage.paymentSettings.protocol === Payment.GeneralProtocolMdb)
                productPage.rebuildUpsellingPrices()
        }

        function onVendModeChanged() {
            if (userSelectionManager.isJugBeverage && (payment.freeVendToken || payment.tokenVend)) {
                userSelectionManager.setIsJugBeverage(false)
                guiManager.displayToast(qsTr("Jug facilities disabled with a Free Vend Token or a Vend Token inserted")
                                        + productPage.bind)
                if (payment.isReservationActive)
                    payment.cancelVendByUser()
            }
        }
    }

    Connections {
        target: typeof tr !== "undefined" ? tr : null
        ignoreUnknownSignals: true

        function onLanguageChanged() { productPage.rebuildUpsellingNames() }
    }

    Connections {
        target: userSelectionManager

        function onIsJugBeverageChanged() {
            if (userSelectionManager.isJugBeverage)
                productPage.resetUpsellingsCustomization()
        }
    }

    Rectangle {
        objectName: "productBackground"
        anchors.fill: parent
        color: "black"
        opacity: 0.9
        visible: !(typeof guiCustomization !== "undefined" && guiCustomization
                   && guiCustomization.backgroundCustomizationTransparent)
    }

    Item {
        id: content

        objectName: "productContent"
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.topMargin: 30
        anchors.bottomMargin: 50
        enabled: !jugPopup.visible

        onVisibleChanged: {
            if (!visible && productPage.cashlessPromptVisible())
                payment.cancelAlwaysIdleVendRequest()
        }

        PromotionTabs {
            id: tabs

            objectName: "promotionTabs"
            x: -40
            y: 0
            products: productPage.productsList
            visible: productPage.promotionTabsShown
        }

        Text {
            objectName: "promotionHeader"
            visible: tabs.visible
            anchors.left: tabs.right
            anchors.leftMargin: 20
            anchors.right: parent.right
            y: 0
            text: productPage.tabProduct ? productPage.tabProduct.translatedName : ""
            color: "white"
            elide: Text.ElideRight
            font.family: "Open Sans"
            font.pixelSize: 40
            font.bold: true
        }

        Item {
            id: pictureArea

            readonly property real scale: productPage.upsellingsShown ? 0.65 : 1

            anchors.horizontalCenter: parent.horizontalCenter
            y: tabs.visible ? 70 : 0
            width: 730 * scale
            height: 398 * scale
            visible: !productPage.isQRCodePage

            Image {
                id: productImage

                objectName: "productImage"
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                source: productPage.product ? productPage.product.dispensingImage : ""
            }

            ProductCanisterImage {
                id: canisterImage

                objectName: "productCanisterImage"
                recipe: productPage.beverageSelected ? productPage.selectedRecipe : null
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 80
                x: parent.width / 2 + width / 2
                height: 100
            }
        }

        ProductPrice {
            id: price

            objectName: "productPrice"
            anchors.left: parent.left
            y: 0
            width: 260
            product: productPage.product
            pixelSize: 34
            visible: productPage.priceShown && !productPage.isQRCodePage
        }

        Column {
            anchors.right: parent.right
            y: 0
            spacing: 10
            visible: productPage.beverageSelected && !productPage.isQRCodePage

            BeverageVolume {
                id: volume

                objectName: "beverageVolume"
                anchors.right: parent.right
                beverage: productPage.selectedBeverage
                recipe: productPage.selectedRecipe
                jug: productPage.isJug
            }

            ProductLogo {
                id: logo

                objectName: "productLogo"
                anchors.right: parent.right
                beverage: productPage.selectedBeverage
                recipe: productPage.selectedRecipe
            }
        }

        Text {
            id: productName

            objectName: "productName"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: pictureArea.visible ? pictureArea.bottom : parent.top
            anchors.topMargin: 10
            width: 700
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: productPage.product ? productPage.product.translatedName : ""
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: appStyle ? appStyle.huge3FontPixelSize : 70
        }

        Image {
            objectName: "productNutritionalImage"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: productName.bottom
            anchors.topMargin: 20
            width: 700
            height: 600
            fillMode: Image.PreserveAspectFit
            source: productPage.nutritionalPicture
            visible: source != ""
        }

        // Left column: jug and no cup.
        Item {
            id: jugButton

            objectName: "jugButton"
            x: -20
            y: productPage.beverageWithValidUpsellings ? 210 : 350
            width: 124
            height: 124
            visible: productPage.jugButtonShown

            Image {
                anchors.fill: parent
                source: "qrc:/view/images/product/" + (productPage.isJug ? "jug_active" : "jug") + ".png"
            }

            Text {
                objectName: "jugCupsCount"
                anchors.left: parent.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: productPage.selectedBeverage ? productPage.selectedBeverage.currentNumberOfCycles : ""
                color: productPage.isJug ? "#68C808" : "white"
                font.family: "Open Sans"
                font.pixelSize: 40
                font.bold: true
            }

            MouseArea {
                anchors.fill: parent
                onClicked: jugPopup.show()
            }
        }

        Item {
            id: noCupButton

            readonly property bool noCup: productPage.noCupCustomization !== null
                                          && productPage.noCupCustomization.customizationValue !== 0

            objectName: "noCupButton"
            x: -20
            y: jugButton.y + (productPage.jugButtonShown ? 170 : 0)
            width: 124
            height: 124
            visible: productPage.noCupButtonShown

            Image {
                anchors.fill: parent
                source: "qrc:/view/images/product/" + (noCupButton.noCup ? "nocup_active" : "nocup") + ".png"
            }

            Text {
                objectName: "noCupLabel"
                anchors.left: parent.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: productPage.noCupCustomization ? productPage.noCupCustomization.translatedName : ""
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 26
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    var value = noCupButton.noCup ? 0 : 1
                    productPage.noCupCustomization.customizationValue = value
                    userSelectionManager.updateCupTypeCustomizationAvailability(value)
                }
            }
        }

        // Right: the second page with the nutritional information.
        Column {
            id: informationButton

            objectName: "informationButton"
            anchors.right: parent.right
            anchors.rightMargin: -20
            y: jugButton.y
            width: 200
            spacing: 6
            visible: productPage.informationButtonShown

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 124
                height: 124
                source: "qrc:/view/images/product/info.png"

                MouseArea {
                    objectName: "informationButtonArea"
                    anchors.fill: parent
                    onClicked: stack.pushSafe(productComponent, { "show2ndPage": true })
                }
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Nutritional and allergen information") + productPage.bind
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 20
            }
        }

        UpsellingsCustomization {
            id: upsellings

            objectName: "upsellingsCustomization"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: productName.bottom
            anchors.topMargin: 100
            visible: productPage.upsellingsShown
            enabled: !productPage.isJug
            images: productPage.upsellingImages
            names: productPage.upsellingNames
            prices: productPage.upsellingPrices
            priceVisible: productPage.upsellingPriceVisible
            valid: productPage.upsellingValid
            states: productPage.upsellingStates
            onToggled: productPage.toggleUpselling(index)
        }

        Column {
            id: sliders

            objectName: "slidersColumn"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: upsellings.visible ? upsellings.bottom : productName.bottom
            anchors.topMargin: 20
            width: 690
            visible: productPage.slidersShown

            Repeater {
                id: sliderRepeater

                model: userSelectionManager ? userSelectionManager.customizationsModel : []

                delegate: CustomizationSlider {
                    objectName: "customizationSlider" + index
                    anchors.horizontalCenter: parent.horizontalCenter
                    customization: modelData
                    canUseJug: userSelectionManager.canUseJug
                    priceText: productPage.displayPrice(modelData)
                    visible: modelData !== null && modelData.type !== RecipeCustomization.NoCup
                             && !(modelData.type === RecipeCustomization.Sugar && productPage.isJug)
                }
            }
        }

        NutritionalInfoBox {
            id: nutritionalBox

            objectName: "nutritionalInfoBox"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: productName.bottom
            anchors.topMargin: 30
            anchors.bottom: buttons.top
            anchors.bottomMargin: 30
            visible: productPage.nutritionalBoxShown
            recipe: productPage.selectedRecipe
            beverage: productPage.promotionSelected ? productPage.promotionBeverage : productPage.selectedBeverage
        }

        // The QR code a phone pays with.
        Image {
            id: qrCode

            objectName: "selectionQrCode"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: buttons.top
            anchors.bottomMargin: 80
            width: 400
            height: 400
            smooth: false
            cache: false
            visible: productPage.isQRCodePage
            // Shown once a connectivity service has given the code its link.
            source: visible && machine && machine.selectionQrCode && machine.selectionQrCode.isValid
                    ? "image://qrcodeimage/" + machine.selectionQrCode.data : ""
        }

        Item {
            id: buttons

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 100

            ProductPageButton {
                id: cancelButton

                objectName: "cancelButton"
                anchors.left: parent.left
                text: qsTr("CANCEL") + productPage.bind
                pressedOnce: productPage.confirmButtonAlreadyPressed
                enabled: payment !== null && !payment.isReservationActive
                onClicked: productPage.cancelClicked()
            }

            ProductPageButton {
                id: confirmButton

                objectName: "confirmButton"
                anchors.right: parent.right
                text: qsTr("CONFIRM") + productPage.bind
                pressedOnce: productPage.confirmButtonAlreadyPressed
                visible: !productPage.isQRCodeRelatedPage
                enabled: productPage.product !== null && productPage.product.isAvailable && payment !== null
                         && !payment.isReservationActive
                         && (!productPage.generalSettings
                             || productPage.generalSettings.qrcodeMode !== GeneralSettings.QRCodeOn
                             || (machine && machine.selectionQrCode && machine.selectionQrCode.isValid))
                onClicked: productPage.confirmClicked()
            }
        }
    }

    // While the QR code shows, the customer-inactivity timer is off and the reservation time runs.
    Timer {
        id: qrCodeTimer

        objectName: "qrCodeTimer"
        interval: productPage.reservationInterval
        onTriggered: stack.popToInitialItem()
    }

    Connections {
        target: qrCode

        function onVisibleChanged() { productPage.followQrCodeVisibility() }
    }

    function followQrCodeVisibility() {
        if (qrCode.visible) {
            guiManager.setUserUiInactivityTimerEnabled(false)
            qrCodeTimer.restart()
        } else {
            guiManager.setUserUiInactivityTimerEnabled(true)
            qrCodeTimer.stop()
        }
    }

    PopupBase {
        id: approvalPopup

        objectName: "approvalPopup"
        closable: false
        showDuration: productPage.reservationInterval
        content: qsTr("Waiting for sale approval") + productPage.bind
        visible: false
        onIsShowTimerActiveChanged: guiManager.setIsReservationTimerActive(isShowTimerActive)
        onShowTimeout: stack.popToInitialItem()
        onVisibleChanged: guiManager.setUserUiInactivityTimerEnabled(!visible)
    }

    JugPopup {
        id: jugPopup

        objectName: "jugPopup"
        beverage: productPage.selectedBeverage
    }

    MulticupRemoveCupDialog {
        id: cupDialog

        objectName: "multicupRemoveCupDialog"
        onCupIssueResolved: productPage.confirm()
    }
}
