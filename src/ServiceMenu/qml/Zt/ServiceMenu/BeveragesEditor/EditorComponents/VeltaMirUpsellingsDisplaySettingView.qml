import QtQuick 2.15

// The beverage's upselling layout of the VeltaMiravel model: six slots, any item on any slot; an empty slot
// dragged onto a filled one empties it.
UpsellingsLayoutBase {
    objectName: "veltaMirUpsellingsLayout"
    visible: typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isUpsellingSupported
             && typeof isModelVeltaMiravel !== "undefined" && isModelVeltaMiravel === true
    cellSlots: [0, 1, 2, 3, 4, 5]
    columns: 3
    emptySlotsPickable: true
}
