import QtQuick 2.15
import com.zt 1.0

// A modal layer: while visible it stands in the GUI manager's dialog stack (which puts it above the modal mask
// when it is the top-most one) and leaves the stack when it hides or is destroyed.
ModalItem {
    id: root

    property string title: ""
    readonly property bool isStacked: stacked
    property bool stacked: false

    signal opened()
    signal closed()

    function show() {
        visible = true
    }

    function close() {
        visible = false
    }

    function manager() {
        return typeof guiManager !== "undefined" ? guiManager : null
    }

    function followVisibility() {
        var gui = manager()
        if (visible && !stacked) {
            stacked = true
            if (gui)
                gui.stackDialog(root)
            opened()
        } else if (!visible && stacked) {
            stacked = false
            if (gui)
                gui.popDialog(root)
            closed()
        }
    }

    visible: false
    onVisibleChanged: followVisibility()
    Component.onCompleted: followVisibility()
    Component.onDestruction: {
        if (stacked && manager())
            manager().popDialog(root)
    }
}
