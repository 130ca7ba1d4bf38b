import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The product editor's branch: entering it opens the editing, leaving it closes the editing and reloads the
// edited configuration once.
EditorMenuNode {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null

    function forceConfigurationSelection() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.forceConfigurationSelectionOpeningMenu === "function")
            serviceMenuBase.forceConfigurationSelectionOpeningMenu()
        else
            askForConfiguration()
    }

    objectName: "beveragesEditorMenu"
    action: MenuItem.ActionShowBevergeEdition
    title: (snacksSupported || coffeeToGoSupported ? qsTr("Products Settings") : qsTr("Drinks Settings")) + tr.bind
    subtitle: qsTr("Products, display and machine layout") + tr.bind

    onVisibleChanged: {
        if (visible) {
            if (!hasConfiguration) {
                forceConfigurationSelection()
                return
            }
            if (editor)
                editor.visible = true
            return
        }
        if (!editor || !editor.visible)
            return
        editor.visible = false
        if (typeof configurationManager !== "undefined" && configurationManager)
            configurationManager.reloadPostEditor()
    }
}
