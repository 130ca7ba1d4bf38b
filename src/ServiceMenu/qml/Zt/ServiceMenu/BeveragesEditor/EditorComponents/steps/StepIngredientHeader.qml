import QtQuick 2.15
import "../../../Components"

// The caption of one ingredient of a step (caption + ": " + its translated name) with its Remove button, which
// asks first and then deletes the ingredient from the step.
TechnicalButtonRow {
    id: root

    property QtObject step: null
    property QtObject ingredient: null
    property int index: -1
    property string caption: ""
    property string removeTitle: ""
    readonly property string ingredientName: ingredient ? ingredient.translatedName : ""
    readonly property alias removal: removal

    function askRemoval() {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = removeTitle + " " + ingredientName
        globalConfirmDialog.text = qsTr("Are you sure you want Delete ingredient?") + tr.bind
        globalConfirmDialog.target = removal
        globalConfirmDialog.show()
    }

    // The editor deletes from its selected step (and updates the canisters shown); the wizard's step deletes alone.
    function remove() {
        if (!step || index < 0)
            return
        var editor = typeof beveragesEditor !== "undefined" ? beveragesEditor : null
        if (editor && editor.selectedStep === step)
            editor.deleteIngredient(index)
        else
            step.deleteIngredient(index)
    }

    width: parent ? parent.width : 0
    label: caption + ": " + ingredientName
    buttonText: qsTr("Remove") + tr.bind
    onClicked: askRemoval()

    QtObject {
        id: removal

        function confirmed() { root.remove() }
    }
}
