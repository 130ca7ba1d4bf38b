import QtQuick 2.15
import com.zt 1.0

// The "Canisters" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSettingsIngredientsItem
    title: qsTr("Canisters") + tr.bind
    saveDiscardVisible: false
}
