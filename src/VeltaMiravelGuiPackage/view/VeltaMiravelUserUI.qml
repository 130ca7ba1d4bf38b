import QtQuick 2.15
import QtQuick.Controls 1.4
import com.zt 1.0
import "controls"
import "pages"

// The customer interface's root item: the page stack between the header and the footer, and what belongs to no
// single page.
Item {
    id: root

    readonly property string productObjectName: "Product"
    readonly property string canisterObjectName: "CanisterView"
    readonly property string dispensingObjectName: "Dispensing"
    readonly property string keypadObjectName: "Keypad"
    readonly property string rootCategoriesObjectName: "RootCategories"
    readonly property string productListObjectName: "ProductList"
    readonly property string chooseCupObjectName: "ChooseCup"

    readonly property QtObject configuration: configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property bool showCategories: configuration !== null && configuration.categoriesEnabled
                                           && configuration.categories.length > 0
                                           && guiManager.selectionMode === GuiManager.Category
    readonly property bool freeVendCodeEnabled: configuration !== null && configuration.paymentSettings !== null
                                                && configuration.paymentSettings.freeVendCodeEnabled
    readonly property QtObject webViews: window.webViews
    readonly property QtObject dadd: machine && machine.erogationManager ? machine.erogationManager.daddManager
                                                                         : null
    readonly property QtObject slaveMachinesManager: machine ? machine.slaveMachinesManager : null
    readonly property QtObject firstSlaveMachine: slaveMachinesManager ? slaveMachinesManager.firstInstance : null
    readonly property QtObject secondSlaveMachine: slaveMachinesManager ? slaveMachinesManager.secondInstance : null

    // The object name of the page on top of the stack.
    readonly property string currentPageName: stack.currentItem ? stack.currentItem.objectName : ""
    readonly property bool webAreaShown: webArea.visible

    function initUi() {
        userSelectionManager.resetSelectedProduct()
        stack.clear()
        stack.push({ item: showCategories ? rootCategoriesComponent : productsListComponent, immediate: true })
    }

    objectName: "VeltaMiravelUserUI"
    width: 1080
    height: 1920

    onVisibleChanged: {
        if (visible)
            initUi()
    }
    onShowCategoriesChanged: {
        if (visible)
            initUi()
    }
    Component.onCompleted: {
        if (visible)
            initUi()
    }

    Connections {
        target: guiManager
        function onUserUiInactivityDetected() {
            if (payment.isReservationActive
                    || userSelectionManager.currentState === UserSelectionManager.PreAuthorizeVendState)
                return
            stack.popToInitialItem()
        }
    }

    Connections {
        target: userSelectionManager
        function onProductSelectedFromRemote() {
            notAvailableDialogOnNotBlockingFailure.close()
            stack.clear()
            if (root.showCategories)
                stack.push({ item: rootCategoriesComponent, immediate: true })
            stack.push({ item: productsListComponent, immediate: true })
        }
    }

    Component { id: rootCategoriesComponent; RootCategories {} }
    Component { id: browseByNeedsComponent; BrowseByNeeds {} }
    Component { id: subCategoriesComponent; SubCategories {} }
    Component { id: productsListComponent; ProductsList {} }
    Component { id: productComponent; Product {} }
    Component { id: chooseCup; ChooseCup {} }
    Component { id: dispensingComponent; Dispensing {} }
    Component { id: canistersComponent; CanisterView {} }
    Component { id: keypadComponent; KeypadView {} }

    StackView {
        id: stack

        // A push asked for while another one is in progress, made 1 ms later.
        property var pendingPush: null

        function pushSafe(component, properties) {
            if (busy)
                return
            pendingPush = null
            delayedPush.stop()
            if (currentItem)
                currentItem.enabled = false
            push({ item: component, properties: properties === undefined ? {} : properties })
        }
        function pushDelayed(component, properties) {
            pendingPush = { component: component, properties: properties }
            delayedPush.restart()
        }
        function popSafe() {
            if (busy || depth <= 1)
                return
            pop()
            if (currentItem)
                currentItem.enabled = true
        }
        function popToInitialItem() {
            if (busy)
                return
            pop(get(0))
            if (currentItem)
                currentItem.enabled = true
        }

        objectName: "stack"
        y: 240
        width: parent.width
        height: 1540
        clip: true
        visible: !webArea.visible
        transform: Rotation {
            id: pageTurn

            origin.x: stack.width / 2
            origin.y: 120
            axis { x: 0; y: 1; z: 0 }
        }
        delegate: StackViewDelegate {
            pushTransition: RotationTransition { turn: pageTurn; direction: 1 }
            popTransition: RotationTransition { turn: pageTurn; direction: -1 }
        }

        Timer {
            id: delayedPush

            interval: 1
            onTriggered: {
                var request = stack.pendingPush
                if (request)
                    stack.pushSafe(request.component, request.properties)
            }
        }
    }

    WebUI {
        id: webArea

        objectName: "webArea"
        y: 240
        width: parent.width
        height: 1540
        visible: false
    }

    ProductDispatcher {
        id: dispatcher

        objectName: "dispatcher"
        y: 240
        width: parent.width
        height: 1540
    }

    Item {
        id: header

        objectName: "header"
        width: parent.width
        height: 240
    }

    Item {
        id: footer

        objectName: "footer"
        y: parent.height - height
        width: parent.width
        height: 140
        visible: userSelectionManager.currentState !== UserSelectionManager.ErogationState
                 && !userSelectionManager.isJugBeverage
    }

    Item {
        id: notAvailableDialogOnNotBlockingFailure

        function close() { visible = false }

        objectName: "notAvailableDialogOnNotBlockingFailure"
        visible: false
    }
}
