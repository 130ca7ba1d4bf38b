import QtQuick 2.15
import com.zt 1.0

// The button bar of the menu frame: exit, favourites and the password keypad that logs a technician in. The
// frame (menuFrame) gives the tree, init(), the configuration questions and the fast-action dialog.
Row {
    id: root

    property Item menuFrame: null
    readonly property QtObject tree: menuFrame ? menuFrame.serviceMenuTree : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property bool doorOpened: typeof machine !== "undefined" && machine !== null && machine.doorOpened
    readonly property bool releaseMode: typeof isReleaseMode !== "undefined" && isReleaseMode === true
    property int iconSize: 72
    readonly property alias passwordField: passwordField

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function exitMenu() {
        if (!hasConfiguration) {
            menuFrame.forceConfigurationSelectionOpeningMenu()
            return
        }
        if (doorOpened) {
            toast(qsTr("Please close the door first"))
            return
        }
        if (machine.isErogating) {
            toast(qsTr("Please wait for closing last actuators requests..."))
            return
        }
        if (!tree.canExitCurrentPage())
            return
        var settings = configurationManager.configuration.generalSettings
        var doorSwitch = typeof machine.doorSwitchInMenu === "function" ? machine.doorSwitchInMenu() : true
        // The fast actions leave the menu themselves (their last choice, or their time-out).
        if (settings && settings.isFastActionDialogEnabled && doorSwitch && menuFrame.fastActionDialog) {
            menuFrame.fastActionDialog.show()
            return
        }
        if (typeof menuFrame.leaveMenu === "function")
            menuFrame.leaveMenu()
        else
            guiManager.serviceMenuModule.exit()
    }

    function showFavorites() {
        if (!hasConfiguration) {
            menuFrame.askForConfigurationSelection()
            return
        }
        if (tree.canExitCurrentPage())
            tree.goToWithAction(MenuTree.ActionShowActiveFav)
    }

    function askPassword() {
        if (!hasConfiguration) {
            menuFrame.askForConfigurationSelection()
            return
        }
        showPasswordKeypad(true)
    }

    // Opens the root window's keypad for a technician's code.
    function showPasswordKeypad(fromMenu) {
        if (menuFrame)
            menuFrame.passwordIsFromMenu = fromMenu
        passwordField.text = ""
        if (typeof globalKeypad === "undefined" || !globalKeypad)
            return
        globalKeypad.title = qsTr("Insert profile password")
        globalKeypad.showCancelKey = true
        globalKeypad.maximumLength = 6
        globalKeypad.passwordField = true
        globalKeypad.showPeriodKey = false
        globalKeypad.targetTextField = passwordField
        globalKeypad.show()
    }

    function passwordEntered(text) {
        if (text !== "" && tree && tree.logWithPassword(text)) {
            toast(qsTr("Authentication successful !"))
            menuFrame.init(releaseMode)
            return
        }
        if (text !== "")
            toast(qsTr("Invalid Password"))
        passwordRefused()
    }

    // A wrong code or a cancelled keypad at the menu's entry: with the door open the lowest user, else out.
    function passwordRefused() {
        if (!menuFrame || menuFrame.passwordIsFromMenu || !releaseMode)
            return
        if (doorOpened) {
            tree.logWithUserId(TechnicalUser.User)
            menuFrame.init(releaseMode)
        } else {
            guiManager.serviceMenuModule.exit(false)
        }
    }

    spacing: 10

    Item {
        id: passwordField

        property string text: ""

        // The typed code stays here no longer than its one use.
        function keyboardEnter() {
            var code = text
            text = ""
            root.passwordEntered(code)
        }
        function keyboardCancel() {
            text = ""
            root.passwordRefused()
        }

        objectName: "passwordField"
        visible: false
    }

    TechnicalButton {
        objectName: "exitButton"
        width: root.iconSize
        height: root.iconSize
        opacity: root.doorOpened ? 0.2 : 1
        iconSource: "qrc:/exit_icon.png"
        onClicked: root.exitMenu()
    }
    TechnicalButton {
        objectName: "favoritesButton"
        width: root.iconSize
        height: root.iconSize
        iconSource: "qrc:/icon_favoriteslist_2.png"
        onClicked: root.showFavorites()
    }
    TechnicalButton {
        objectName: "passwordButton"
        width: root.iconSize
        height: root.iconSize
        iconSource: "qrc:/icon_dial.png"
        onClicked: root.askPassword()
    }
}
