import QtQuick 2.15
import com.zt 1.0

// The "Canister Levels" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCanisterLevelSettings
    title: qsTr("Canister Levels") + tr.bind
    saveDiscardVisible: false
}
