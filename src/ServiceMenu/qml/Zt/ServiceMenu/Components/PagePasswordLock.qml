import QtQuick 2.15
import com.zt 1.0

// The lock of a technician page with a password of its own: until the right password is typed only "Enter
// password" shows. The typed text goes straight to the module's check; the page never holds the password. The
// lock opens for the current visit: the page calls lock() when it is hidden.
Item {
    id: root

    // One of ServiceMenuModule's page passwords.
    property int password: -1
    // The shared numeric keypad (masked, at most 4 digits) in place of the shared keyboard.
    property bool numeric: false
    // How the shared keyboard shows the typed text.
    property int keyboardEchoMode: TextInput.Normal
    property string keyboardTitle: numeric ? qsTr("Insert password") + tr.bind : qsTr("Enter password") + tr.bind
    readonly property bool unlocked: d.unlocked

    function lock() {
        d.unlocked = false
        typed.text = ""
    }

    function openEntry() {
        typed.text = ""
        if (numeric) {
            if (typeof globalKeypad === "undefined" || !globalKeypad)
                return
            globalKeypad.title = keyboardTitle
            globalKeypad.maximumLength = 4
            globalKeypad.showPeriodKey = false
            globalKeypad.showPlusKey = false
            globalKeypad.showMinusKey = false
            globalKeypad.showCancelKey = true
            globalKeypad.passwordField = true
            globalKeypad.text = ""
            globalKeypad.targetTextField = typed
            globalKeypad.show()
            return
        }
        if (typeof globalKeyboard === "undefined" || !globalKeyboard)
            return
        globalKeyboard.title = keyboardTitle
        globalKeyboard.text = ""
        globalKeyboard.echoMode = keyboardEchoMode
        globalKeyboard.target = typed
        globalKeyboard.show()
    }

    implicitWidth: entryButton.implicitWidth
    implicitHeight: entryButton.implicitHeight
    visible: !d.unlocked

    QtObject {
        id: d

        property bool unlocked: false
    }

    // What the keyboard or keypad writes into; cleared once checked.
    QtObject {
        id: typed

        property string text: ""

        function keyboardEnter() {
            var entry = text
            text = ""
            if (entry.length === 0)
                return
            var module = typeof guiManager !== "undefined" && guiManager ? guiManager.serviceMenuModule : null
            var correct = module !== null && module.checkPagePassword(root.password, entry)
            entry = ""
            guiManager.displayToast(correct ? qsTr("Correct password") + tr.bind : qsTr("Incorrect password") + tr.bind)
            d.unlocked = correct
        }

        function keyboardCancel() {
            text = ""
        }
    }

    TechnicalButton {
        id: entryButton

        objectName: "enterPassword"
        anchors.centerIn: parent
        text: qsTr("Enter password") + tr.bind
        onClicked: root.openEntry()
    }
}
