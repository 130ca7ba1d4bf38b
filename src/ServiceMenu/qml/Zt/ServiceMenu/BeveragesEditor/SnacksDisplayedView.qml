import QtQuick 2.15
import com.zt 1.0

// The "Displayed Snacks" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSettingsSnacksDisplayedItem
    title: qsTr("Displayed Snacks") + tr.bind
    saveDiscardVisible: false
}
