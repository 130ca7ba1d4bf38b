import QtQuick 2.15
import com.zt 1.0

// The "Physical Layout" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsPhysicalLayoutItem
    title: qsTr("Physical Layout") + tr.bind
    saveDiscardVisible: false
}
