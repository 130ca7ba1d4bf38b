import QtQuick 2.15
import QtQuick.Controls 1.4
import com.zt 1.0
import "controls"
import "dialogs"
import "footer"
import "header"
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
    readonly property alias pageStack: stack
    readonly property alias settingsBarShown: settingsBar.shown

    function hasSelectionMode(mode) {
        var modes = guiManager.availableSelectionModes
        for (var i = 0; i < modes.length; ++i) {
            if (modes[i] == mode)
                return true
        }
        return false
    }

    function showWebArea() {
        webArea.visible = true
        webArea.reloadPage()
    }
    function hideWebArea() { webArea.visible = false }
    function toggleWebArea() {
        if (webArea.visible)
            hideWebArea()
        else
            showWebArea()
    }

    // The keyboard actions.
    function openTechnicalMenu() { machine.simulateDoorOpened() }
    function simulateFailure() {
        if (isSimulateActuatorBoard)
            failuresDialog.show()
        else
            console.log("Works only with CANBUS_SIMULATION = 1")
    }
    function toggleSettingsBar() { settingsBar.toggle() }

    function initUi() {
        userSelectionManager.resetSelectedProduct()
        stack.clear()
        stack.push({ item: showCategories ? rootCategoriesComponent : productsListComponent, immediate: true })
    }

    objectName: "VeltaMiravelUserUI"
    width: 1080
    height: 1920
    clip: true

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
        // The page turn's angle around the vertical axis.
        readonly property real turnAngle: pageTurn.angle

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
                if (!request)
                    return
                // Still turning: again 1 ms later.
                if (stack.busy)
                    restart()
                else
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

    ShellHeader {
        id: header

        objectName: "header"
        shell: root
    }

    SelectionModeBanner {
        objectName: "selectionModeBanner"
        shell: root
        y: footer.y - height
    }

    ShellFooter {
        id: footer

        objectName: "footer"
        shell: root
        y: parent.height - height
        visible: userSelectionManager.currentState !== UserSelectionManager.ErogationState
                 && !userSelectionManager.isJugBeverage
    }

    SettingsBar {
        id: settingsBar

        objectName: "settingsBar"
        texts: [qsTr("Technical &Menu") + tr.bind, qsTr("Simulate &Failure") + tr.bind,
            qsTr("Exit &Settings") + tr.bind]
        names: ["settingsMenuButton", "settingsFailureButton", "settingsExitButton"]
        onTriggered: {
            if (index === 0)
                root.openTechnicalMenu()
            else if (index === 1)
                root.simulateFailure()
            else
                root.toggleSettingsBar()
        }
    }

    // The letters of the actions, plain and with Alt, whenever the window has the focus.
    Shortcut {
        sequences: ["M", "Alt+M"]
        enabled: root.visible
        context: Qt.WindowShortcut
        onActivated: root.openTechnicalMenu()
    }
    Shortcut {
        sequences: ["F", "Alt+F"]
        enabled: root.visible
        context: Qt.WindowShortcut
        onActivated: root.simulateFailure()
    }
    Shortcut {
        sequences: ["S", "Alt+S"]
        enabled: root.visible
        context: Qt.WindowShortcut
        onActivated: root.toggleSettingsBar()
    }

    CategoryUnavailableDialog {
        id: notAvailableDialogOnNotBlockingFailure

        objectName: "notAvailableDialogOnNotBlockingFailure"
    }

    WaitForCupDialog {
        id: waitForCupDialog

        objectName: "waitForCupDialog"
        onCancelled: {
            stack.popToInitialItem()
            userSelectionManager.cupWaitingCancelled()
        }
    }

    TestProcedureDialog {
        id: testProcedureDialog

        objectName: "testProcedureDialog"
        customerShown: root.visible && guiManager.userSelectionModule.visible
    }

    // The customer screens' fonts.
    Repeater {
        model: ["Regular", "Bold", "BoldItalic", "ExtraBold", "ExtraBoldItalic", "Italic", "Light", "LightItalic",
            "Semibold", "SemiboldItalic"]

        Item {
            FontLoader { source: "qrc:/modelVelta/img/font/open_sans/OpenSans-" + modelData + ".ttf" }
        }
    }
    FontLoader { source: "qrc:/modelVelta/img/font/scritta_modalita/DancingScript-Regular.otf" }
}
