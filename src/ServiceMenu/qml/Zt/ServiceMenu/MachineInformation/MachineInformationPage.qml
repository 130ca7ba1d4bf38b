import QtQuick 2.15
import "../Components"

// A machine-information page: opens only with a configuration loaded, and gives its body the menu tree, the
// closing of the shared keyboards and the toasts.
ConfigurationView {
    id: page

    readonly property var menuTree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null

    // Closes the shared keyboard and keypad (a page left while one of them edits its field).
    function closeKeyboards() {
        if (typeof globalKeyboard !== "undefined" && globalKeyboard && globalKeyboard.visible)
            globalKeyboard.close()
        if (typeof globalKeypad !== "undefined" && globalKeypad && globalKeypad.visible)
            globalKeypad.close()
    }

    function toast(text) {
        guiManager.displayToast(text)
    }
}
