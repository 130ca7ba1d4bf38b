import QtQuick 2.15
import com.zt 1.0

// A cell of a paged grid: pressed colour, dimmed when its item is not available, a tap reports its index.
Item {
    id: cell

    // The grid (CategoryView) the cell belongs to.
    property Item view: null
    property var item: null
    property int cellIndex: -1
    property bool itemAvailable: item ? item.isAvailable === true : false
    // Cells that ignore taps (fake items).
    property bool tappable: true
    readonly property bool pressed: mouseArea.pressed
    readonly property color pressedColor: guiCustomization && guiCustomization.tilesColorOnSelection !== undefined
                                          ? guiCustomization.tilesColorOnSelection : "#40808080"
    readonly property color nameColor: itemAvailable ? appStyle.textDarkColor1 : "grey"
    default property alias content: contentArea.data
    readonly property bool isFake: item ? item.isFake === true : false
    readonly property bool isBeverage: item ? item.productType === Product.BeverageType : false

    readonly property bool pricesShown: {
        var settings = currentConfig ? currentConfig.generalSettings : null
        if (settings && !settings.showBeveragesPrice)
            return false
        return !(payment && (payment.freeVend || payment.freeVendToken || payment.freeVendSingleVend))
    }

    // The volume of a beverage: the forced quantity when editable, the recipe's otherwise, none when not shown.
    function volumeText() {
        if (!isBeverage || isFake || !item.recipe)
            return ""
        var volume
        if (item.drinkQuantityDisplayMode === Beverage.NotShown)
            return ""
        if (item.drinkQuantityDisplayMode === Beverage.ShownEditable)
            volume = item.forcedDrinkQuantity
        else
            volume = item.recipe.volume
        return volume > 0 ? volume + " cc" : ""
    }

    // The picture of the canister of the recipe's first syrup, empty when there is none.
    function syrupCanisterSource() {
        var recipe = item ? item.recipe : null
        var physical = currentConfig ? currentConfig.physicalMachine : null
        if (!recipe || !physical || !recipe.ingredients || !physical.canistersList)
            return ""
        for (var i = 0; i < recipe.ingredients.length; ++i) {
            var ingredient = recipe.ingredients[i]
            if (!ingredient || ingredient.type !== AbstractIngredient.Syrup)
                continue
            for (var c = 0; c < physical.canistersList.length; ++c) {
                var canister = physical.canistersList[c]
                if (canister && canister.logicalId === ingredient.canisterId)
                    return canister.sourceImage
            }
        }
        return ""
    }

    objectName: "delegate"
    opacity: itemAvailable ? 1 : 0.5

    Rectangle {
        id: background

        objectName: "delegateBackground"
        anchors.fill: parent
        color: mouseArea.pressed ? cell.pressedColor : "transparent"
    }

    Item {
        id: contentArea

        anchors.fill: parent
        // Above the cell's tap area, so that buttons inside a cell take their own taps.
        z: 1
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        enabled: cell.tappable && cell.view !== null && !cell.view.isGridIndexSelected()
        onClicked: cell.view.tileClicked(cell.cellIndex)
    }
}
