import QtQuick 2.15
import com.zt 1.0

// The ingredients, allergens and nutritional values of the selected recipe as a scrolling text with the list of
// non-zero nutritional values under it. A change of the sugar preselection recomputes the values.
Item {
    id: root

    property QtObject recipe: null
    property QtObject beverage: null
    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property QtObject generalSettings: currentConfig ? currentConfig.generalSettings : null
    readonly property bool withIngredientsMenu: typeof guiSettings !== "undefined" && guiSettings !== null
                                                && guiSettings.hasIngredientsMenu()
    readonly property string text: buildText(recipe, beverage, generalSettings, withIngredientsMenu, bind)
    readonly property alias flickable: flick
    readonly property bool transparentFades: typeof guiCustomization !== "undefined" && guiCustomization !== null
                                             && guiCustomization.nutritionalInformationsSeparatorsTransparent === true

    // The serving size in cc, 0 when not shown.
    function servingSize(theRecipe, theBeverage) {
        if (!theRecipe)
            return 0
        if (!theBeverage)
            return theRecipe.volume
        if (theBeverage.drinkQuantityDisplayMode === Beverage.NotShown)
            return 0
        if (theBeverage.drinkQuantityDisplayMode === Beverage.ShownEditable)
            return theBeverage.forcedDrinkQuantity
        return theRecipe.volume
    }

    function buildText(theRecipe, theBeverage, settings, menu) {
        if (!theRecipe)
            return ""
        var sections = []
        var ingredients = ""
        if (menu)
            ingredients = theRecipe.canisterProductIngredients
        else if (theRecipe.ingredientsListString !== "")
            ingredients = theRecipe.ingredientList.join("<br>")
        if (ingredients !== "")
            sections.push("<b>" + qsTr("INGREDIENTS") + bind + "</b><br><i>" + ingredients + "</i>")
        var allergens = menu ? theRecipe.canisterProductAllergenics : theRecipe.allergenicsListString
        if (allergens !== "")
            sections.push("<b>" + qsTr("ALLERGENS") + bind + "</b><br><b><i>" + allergens + "</i></b>")
        var global = settings ? settings.translatedGlobalAllergensInfo : ""
        if (global !== "")
            sections.push("<b>" + qsTr("GLOBAL ALLERGENS") + bind + "</b><br><b><i>" + global + "</i></b>")
        var line = menu ? theRecipe.name : theRecipe.translatedName
        var size = servingSize(theRecipe, theBeverage)
        if (size > 0)
            line += " - " + qsTr("serving size") + bind + " " + size + " cc"
        sections.push("<b>" + qsTr("NUTRITIONAL INFORMATION") + bind + "</b><br>" + line)
        return sections.join("<br><br>")
    }

    objectName: "nutritionalInfoBox"
    width: 696
    clip: true

    Connections {
        target: userSelectionManager ? userSelectionManager.sugarPreselection : null
        ignoreUnknownSignals: true

        function onValueChanged() {
            if (root.beverage && root.recipe)
                userSelectionManager.updateNutritionalInformation(root.beverage, root.recipe)
        }
    }

    Flickable {
        id: flick

        objectName: "nutritionalFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        interactive: contentHeight > height * 0.98
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            width: flick.width
            topPadding: 50
            bottomPadding: 50

            Text {
                id: nutritionText

                objectName: "nutritionalText"
                width: parent.width
                text: root.text
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 26
            }

            NutritionList {
                width: parent.width
                topPadding: 20
                model: root.recipe ? root.recipe.nutritionalInformation : null
            }
        }
    }

    // A thin indicator while the text moves.
    Rectangle {
        objectName: "nutritionalScrollIndicator"
        anchors.right: parent.right
        width: 4
        radius: 2
        color: "#b0b0b0"
        visible: flick.moving && flick.interactive
        y: flick.visibleArea.yPosition * root.height
        height: flick.visibleArea.heightRatio * root.height
    }

    Rectangle {
        objectName: "nutritionalTopFade"
        anchors.top: parent.top
        width: parent.width
        height: 50
        visible: !root.transparentFades
        gradient: Gradient {
            GradientStop { position: 0; color: "#ff000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }

    Rectangle {
        objectName: "nutritionalBottomFade"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 50
        visible: !root.transparentFades
        gradient: Gradient {
            GradientStop { position: 0; color: "#00000000" }
            GradientStop { position: 1; color: "#ff000000" }
        }
    }
}
