import QtQuick 2.15
import com.zt 1.0

// The "Available Snacks" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSettingsSnacksAvailableItem
    title: qsTr("Available Snacks") + tr.bind
    saveDiscardVisible: false
}
