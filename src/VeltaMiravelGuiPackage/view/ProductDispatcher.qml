import QtQuick 2.15
import com.zt 1.0

// The one place that asks the machine to sell the selected product. It follows the payment from the request
// until the reservation ends: every credit change asks again while the credit does not suffice, and an
// authorised sale opens the dispensing page. It owns the credit prompt and the prompt of a card reader that
// stays idle until a card is presented.
Item {
    id: root

    // A purchase was requested; the payment is followed until the reservation ends.
    property bool initialized: false
    readonly property bool isQRCodeOn: currentConfig !== null && currentConfig.generalSettings !== null
                                       && currentConfig.generalSettings.qrcodeMode === GeneralSettings.QRCodeOn
    readonly property bool isQRCodeFreevend: currentConfig !== null && currentConfig.generalSettings !== null
                                             && currentConfig.generalSettings.qrcodeMode
                                                === GeneralSettings.QRCodeFreevendModem
    property bool isFreeVendTokenOrEnoughValueTokenInserted: freeVendTokenOrEnoughValueToken()
    property bool isTokenInserted: payment.freeVendToken || payment.tokenVend
    readonly property alias alwaysIdleDialog: alwaysIdle
    readonly property alias creditPopup: credit

    function buySelectedProduct() {
        if (initialized)
            return
        if (userSelectionManager.currentState !== UserSelectionManager.BeverageState
                && userSelectionManager.currentState !== UserSelectionManager.CustomizationState)
            return
        if (!userSelectionManager.isProductSelected)
            return
        if (payment.externalVend && !payment.freeVend) {
            if (isQRCodeFreevend) {
                stack.pushSafe(productComponent, { "isQRCodeFreevendPage": true })
            } else if (isQRCodeOn) {
                machine.generateSelectionQrCode()
                stack.pushSafe(productComponent, { "isQRCodePage": true })
                return
            }
        }
        initialized = true
        userSelectionManager.buySelectedProduct()
    }

    // Read from the payment at once: signal handlers may run before the bindings follow.
    function freeVendTokenOrEnoughValueToken() {
        return payment.freeVendToken
                || (payment.tokenVend && payment.credit >= userSelectionManager.currentProductPrice)
    }

    function closeSimulatorPanel() {
        if (typeof paymentsimulator !== "undefined" && paymentsimulator && paymentsimulator.visible)
            paymentsimulator.close()
    }

    objectName: "productDispatcher"

    Connections {
        target: payment
        enabled: root.initialized

        function onIsReservationActiveChanged() {
            guiManager.isReservationTimerActive = payment.isReservationActive
            if (payment.isReservationActive) {
                if (payment.freeVend)
                    return
                if (payment.isCashlessAlwaysIdle) {
                    alwaysIdle.show()
                    credit.visible = false
                } else {
                    alwaysIdle.close()
                    if (!payment.externalVend && !root.isQRCodeOn)
                        credit.visible = true
                }
            } else {
                root.closeSimulatorPanel()
                credit.visible = false
                alwaysIdle.close()
                root.initialized = false
            }
        }

        function onCreditChanged() {
            if (payment.freeVend || !payment.isReservationActive || payment.isCashlessAlwaysIdle
                    || payment.deliveryInProgress)
                return
            userSelectionManager.buySelectedProduct()
        }

        function onVendModeChanged() {
            if (payment.isReservationActive && !userSelectionManager.isJugBeverage
                    && root.freeVendTokenOrEnoughValueToken())
                userSelectionManager.buySelectedProduct()
        }

        function onPreAuthorizeVendFinished(success) {
            if (success && !userSelectionManager.isInJugErogation)
                stack.pushSafe(dispensingComponent)
            if (alwaysIdle.visible) {
                alwaysIdle.close()
                root.closeSimulatorPanel()
            }
        }
    }

    // A remote master asking to be paid in cash: the credit prompt and the retries follow that sale.
    Connections {
        target: payment

        function onMdbRemoteSelection(selectionRequest) {
            if (selectionRequest.fundsAvailable === 0)
                root.initialized = true
        }
    }

    PopupCredito {
        id: credit

        objectName: "creditPopup"
        onCancelledByUser: payment.cancelVendByUser()
    }

    AlwaysIdleDialog {
        id: alwaysIdle

        objectName: "alwaysIdleDialog"
        onCancelledByUser: payment.cancelVendByUser()
    }
}
