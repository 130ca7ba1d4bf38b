import QtQuick 2.15
import com.zt 1.0

// The volume of the selected beverage in cc, times the cups of a chosen jug.
Text {
    id: root

    property QtObject beverage: null
    property QtObject recipe: null
    property bool jug: false

    readonly property int volume: !beverage || !recipe || beverage.drinkQuantityDisplayMode === Beverage.NotShown
                                  ? 0
                                  : beverage.drinkQuantityDisplayMode === Beverage.ShownEditable
                                    ? beverage.forcedDrinkQuantity : recipe.volume

    objectName: "beverageVolume"
    text: volume > 0 ? (volume * (jug ? beverage.currentNumberOfCycles : 1)) + " cc" : ""
    color: "white"
    font.family: "Open Sans"
    font.pixelSize: 29
}
