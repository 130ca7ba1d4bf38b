import QtQuick 2.15
import com.zt 1.0

// A row of the recipe lists: the name (the translated one in the translated mode), the ingredients below it, the
// first state icon that applies and, while the recipe is in use, the in-use icon; each icon toasts what it means.
ListViewDelegate {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool translatedMode: typeof tr !== "undefined" && tr !== null && tr.translatedModeSelected
    readonly property bool configurationOpened: editor !== null && editor.configurationOpened
    property QtObject recipe: null
    readonly property QtObject physicalMachine: editor ? editor.physicalMachine : null
    readonly property bool hasIngredientsMenu: typeof guiSettings !== "undefined" && guiSettings !== null
                                               && typeof guiSettings.hasIngredientsMenu === "function"
                                               && guiSettings.hasIngredientsMenu()
    // 0 none, 1 invalid for the layout, 2 low-pressure espresso on the Horeca group, 3 other invalid.
    readonly property int stateKind: {
        if (!recipe)
            return 0
        if (!recipe.isValidForLayout)
            return 1
        if (recipe.isValid)
            return 0
        if (recipe.containsEspressoStepFB() && physicalMachine && physicalMachine.hasQ6100Horeca)
            return 2
        return 3
    }
    readonly property string stateToast: {
        if (stateKind === 1)
            return qsTr("Recipe is invalid regarding current physical layout of machine (ingredient not present in current canisters)")
                    + tr.bind
        if (stateKind === 2)
            return qsTr("Recipe is invalid regarding current physical layout of machine (ZodezArev preparation incompatible with installed ES Group)")
                    + tr.bind
        if (stateKind === 3) {
            var text = qsTr("Recipe is invalid because of an invalid preparation step (water dosage, ingredients, ...)")
                    + tr.bind
            if (hasIngredientsMenu)
                text += qsTr(" or Ingredient linked to the Canister is missing / invalid Type.") + tr.bind
            return text
        }
        return ""
    }

    signal edit()
    signal duplicate()
    signal deleteRecipe()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function selectOwn() {
        if (editor && recipe)
            editor.selectRecipeById(recipe.dbId)
    }

    objectName: recipe ? "recipeRow_" + recipe.name : "recipeRow"
    labelText: recipe ? (translatedMode ? recipe.translatedName : recipe.name) : ""
    sublabelText: recipe ? recipe.ingredientsListString : ""
    onLabelClicked: {
        if (!configurationOpened)
            return
        selectOwn()
        toast(qsTr("Editing recipe") + tr.bind)
        edit()
    }

    actionBar: [
        Image {
            objectName: "recipeStateIcon"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: root.stateKind !== 0
            width: 50
            height: 50
            fillMode: Image.PreserveAspectFit
            source: root.stateKind === 3 ? "qrc:/com/zt/beverageseditor/gfx/warningIcon.png"
                                         : "qrc:/com/zt/beverageseditor/gfx/errorIcon.png"

            MouseArea {
                anchors.fill: parent
                onClicked: root.toast(root.stateToast)
            }
        },
        Image {
            objectName: "recipeUsedIcon"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: root.recipe !== null && root.recipe.isUsed
            width: 50
            height: 50
            fillMode: Image.PreserveAspectFit
            source: "qrc:/com/zt/beverageseditor/gfx/recipeIconDark.png"

            MouseArea {
                anchors.fill: parent
                onClicked: root.toast(qsTr("Recipe is used in beverages currently displayed to customers") + tr.bind)
            }
        },
        Image {
            objectName: "recipeEditButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: 60
            height: 60
            enabled: root.configurationOpened
            opacity: enabled ? 1 : 0.4
            fillMode: Image.PreserveAspectFit
            source: "qrc:/com/zt/beverageseditor/gfx/editBlueIcon.png"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.selectOwn()
                    root.toast(qsTr("Editing recipe") + tr.bind)
                    root.edit()
                }
            }
        },
        Image {
            objectName: "recipeDuplicateButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: 60
            height: 60
            enabled: root.configurationOpened
            opacity: enabled ? 1 : 0.4
            fillMode: Image.PreserveAspectFit
            source: "qrc:/com/zt/beverageseditor/gfx/duplicateBlueIcon.png"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.selectOwn()
                    root.duplicate()
                }
            }
        },
        Image {
            objectName: "recipeDeleteButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: 60
            height: 60
            enabled: root.configurationOpened
            opacity: enabled ? 1 : 0.4
            fillMode: Image.PreserveAspectFit
            source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.selectOwn()
                    root.deleteRecipe()
                }
            }
        }
    ]
}
