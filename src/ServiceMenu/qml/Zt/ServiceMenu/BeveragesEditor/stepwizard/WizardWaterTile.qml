import QtQuick 2.15
import "../EditorComponents"

// A water outlet tile of the wizard (no canister): its text on a water colour, the selection arrow while chosen.
CanisterDelegate {
    id: root

    property bool chosen: false

    signal chosenByUser()

    width: 120
    height: 220
    backgroundColor: "#bfe3f5"
    checkable: true
    checked: chosen
    onClicked: {
        // The tap checks the tile: the wizard's choice decides again.
        checked = Qt.binding(function() { return root.chosen })
        chosenByUser()
    }
}
