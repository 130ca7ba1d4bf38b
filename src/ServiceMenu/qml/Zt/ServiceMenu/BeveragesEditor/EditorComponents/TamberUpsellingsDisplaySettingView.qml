import QtQuick 2.15

// The beverage's upselling layout of the Tamber model: a row of two syrup slots, a row of three coffee-to-go slots
// and, unless lids are disabled, a row with the lid slot; a dragged item is taken only by the cells of its kind.
UpsellingsLayoutBase {
    readonly property QtObject coffeeToGoSettings: typeof configurationManager !== "undefined" && configurationManager
                                                   && configurationManager.configuration
                                                   ? configurationManager.configuration.coffeeToGoSettings : null
    readonly property bool lidDisabled: coffeeToGoSettings !== null && coffeeToGoSettings.lidDisabled

    objectName: "tamberUpsellingsLayout"
    visible: typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isUpsellingSupported
             && typeof isModelTamber !== "undefined" && isModelTamber === true
    columns: 3
    cellSlots: lidDisabled ? [0, 1, -1, 2, 3, 4] : [0, 1, -1, 2, 3, 4, 5, -1, -1]
    cellKinds: ["syrup", "syrup", "", "ctg", "ctg", "ctg", "lid", "", ""]
    rowHeadings: lidDisabled ? [qsTr("Syrup :") + tr.bind, qsTr("CTG :") + tr.bind]
                             : [qsTr("Syrup :") + tr.bind, qsTr("CTG :") + tr.bind, qsTr("Lid :") + tr.bind]
}
