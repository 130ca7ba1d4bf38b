import QtQuick 2.15
import com.zt.dialogs 1.0

// The beverages that use a recipe, over the whole window: the recipe's name as title and one "Ok".
ZTMessageDialog {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null

    function open(recipe) {
        if (!recipe || !editor)
            return
        title = recipe.name
        text = editor.beveragesWhichUseRecipe(recipe)
        show()
    }

    objectName: "recipeUsageInfosDialog"
    parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : null
    z: 1000
    width: 700
    height: 500
    buttonLabel: qsTr("Ok") + tr.bind
}
