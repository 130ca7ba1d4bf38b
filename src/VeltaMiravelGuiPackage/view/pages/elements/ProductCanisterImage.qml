import QtQuick 2.15
import com.zt 1.0

// The picture of the canister of each syrup of the recipe, stepping to the next every 2000 ms while visible.
Image {
    id: root

    property QtObject recipe: null
    // The recipe's syrup ingredients.
    readonly property var syrups: {
        var found = []
        var ingredients = recipe ? recipe.ingredients : null
        for (var i = 0; ingredients && i < ingredients.length; ++i) {
            if (ingredients[i] && ingredients[i].type === AbstractIngredient.Syrup)
                found.push(ingredients[i])
        }
        return found
    }
    property int syrupIndex: 0
    readonly property alias cycleTimer: cycle

    // The physical machine's canister picture of an ingredient; empty when no canister matches.
    function canisterPicture(ingredient) {
        var machine = currentConfig ? currentConfig.physicalMachine : null
        var canisters = machine ? machine.canistersList : null
        for (var i = 0; ingredient && canisters && i < canisters.length; ++i) {
            if (canisters[i] && canisters[i].logicalId === ingredient.canisterId)
                return canisters[i].sourceImage
        }
        return ""
    }

    objectName: "productCanisterImage"
    source: syrups.length > 0 ? canisterPicture(syrups[syrupIndex % syrups.length]) : ""
    visible: syrups.length > 0 && source != ""
    fillMode: Image.PreserveAspectFit
    onSyrupsChanged: syrupIndex = 0

    Timer {
        id: cycle

        objectName: "productCanisterTimer"
        interval: 2000
        repeat: true
        running: root.visible && root.syrups.length > 1
        onTriggered: root.syrupIndex = (root.syrupIndex + 1) % root.syrups.length
    }
}
