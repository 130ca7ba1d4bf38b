import QtQuick 2.15
import com.zt 1.0

// The password and label changes of a technical user. Setting the user starts the password sequence (the
// logged-in user first types the code in use); showKeypad() asks for the current step. Typed codes go to a
// hidden holder and are checked by the user object: no code is read here.
Item {
    id: root

    // The user being edited.
    property var user: null
    property alias changeLabelTextField: labelField
    // "check", "new" or "reinsert".
    readonly property string step: privateState.step
    readonly property string prompt: privateState.prompt

    readonly property var configuration: typeof configurationManager !== "undefined" && configurationManager
                                         && configurationManager.hasConfiguration ? configurationManager.configuration
                                                                                  : null
    readonly property var technicalSettings: configuration ? configuration.technicalSettings : null
    readonly property var loggedInUser: typeof serviceMenuTree !== "undefined" && serviceMenuTree
                                        ? serviceMenuTree.currentUser : null

    function showKeypad() {
        keypadTimer.restart()
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    function mayManage() {
        return loggedInUser !== null && user !== null && (loggedInUser === user || loggedInUser.canManage(user))
    }

    function startSequence() {
        privateState.heldCode = ""
        codeField.text = ""
        if (user === null) {
            privateState.step = ""
            privateState.prompt = ""
        } else if (user === loggedInUser) {
            privateState.step = "check"
            privateState.prompt = qsTr("Insert actual password") + tr.bind
        } else {
            privateState.step = "new"
            privateState.prompt = qsTr("Insert new password") + tr.bind
        }
    }

    function saveUsers() {
        return configuration !== null && configuration.saveUsersSettings(configuration.id)
    }

    // The keypad's Enter in the current step.
    function enterCode(typed) {
        if (privateState.step === "check") {
            if (!mayManage()) {
                toast(qsTr("You are not allowed to modify this password") + tr.bind)
                return
            }
            if (!user.checkPassword(typed)) {
                toast(qsTr("Invalid Password") + tr.bind)
            } else {
                privateState.prompt = qsTr("Insert new password") + tr.bind
                privateState.step = "new"
            }
            showKeypad()
        } else if (privateState.step === "new") {
            if (technicalSettings === null || typed.length < technicalSettings.minUserPasswordLenght) {
                toast(qsTr("Password is too short") + tr.bind)
            } else if (typed.length > technicalSettings.maxUserPasswordLenght) {
                toast(qsTr("Password is too long") + tr.bind)
            } else if (user === null) {
                toast(qsTr("Error with current user") + tr.bind)
            } else {
                privateState.heldCode = typed
                privateState.prompt = qsTr("Re-insert new password") + tr.bind
                privateState.step = "reinsert"
            }
            showKeypad()
        } else if (privateState.step === "reinsert") {
            if (typed !== privateState.heldCode) {
                toast(qsTr("Invalid Password") + tr.bind)
                showKeypad()
            } else if (user !== null && technicalSettings.setPasswordForUser(user, typed)) {
                privateState.heldCode = ""
                privateState.step = ""
                privateState.prompt = ""
                // A code that did not reach the configuration group is not reported as changed.
                if (saveUsers())
                    toast(qsTr("Password successfully changed") + tr.bind)
                else
                    guiManager.serviceMenuModule.displaySaveToast(false)
            } else {
                toast(qsTr("Password is already used for another user") + tr.bind)
                showKeypad()
            }
        }
    }

    function changeLabel(text) {
        if (!mayManage()) {
            toast(qsTr("You are not allowed to modify this label") + tr.bind)
        } else if (technicalSettings === null || text.length < technicalSettings.minUserLabelLenght) {
            toast(qsTr("Label is too short") + tr.bind)
        } else if (text.length > technicalSettings.maxUserLabelLenght) {
            toast(qsTr("Label is too long") + tr.bind)
        } else if (user === null) {
            toast(qsTr("Error with current user") + tr.bind)
        } else {
            user.name = text
            if (saveUsers())
                toast(qsTr("New user label saved correctly") + tr.bind)
            else
                guiManager.serviceMenuModule.displaySaveToast(false)
        }
    }

    // The label field shows the user's label again without counting as a change.
    function prepareLabelField() {
        privateState.fillingLabel = true
        labelField.text = user ? user.name : ""
        privateState.fillingLabel = false
    }

    onUserChanged: startSequence()

    QtObject {
        id: privateState

        property string step: ""
        property string prompt: ""
        property string heldCode: ""
        property bool fillingLabel: false
    }

    // The keypad writes the typed code here; it is taken away at once.
    Item {
        id: codeField

        property string text: ""

        function keyboardEnter() {
            var typed = text
            text = ""
            root.enterCode(typed)
        }

        function keyboardCancel() {
            text = ""
            root.user = null
        }

        visible: false
    }

    Item {
        id: labelField

        property string text: ""

        objectName: "changeLabelTextField"
        visible: false
        onTextChanged: {
            if (!privateState.fillingLabel)
                root.changeLabel(text)
        }
    }

    Timer {
        id: keypadTimer

        interval: 50
        onTriggered: {
            if (typeof globalKeypad === "undefined" || root.user === null || privateState.step === "")
                return
            globalKeypad.initProperties()
            globalKeypad.targetTextField = codeField
            globalKeypad.maximumLength = 6
            globalKeypad.passwordField = true
            globalKeypad.showPeriodKey = false
            globalKeypad.showPlusKey = false
            globalKeypad.title = privateState.prompt
            globalKeypad.show()
        }
    }
}
