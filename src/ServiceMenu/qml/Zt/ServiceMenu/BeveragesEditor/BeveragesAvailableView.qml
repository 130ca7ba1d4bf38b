import QtQuick 2.15
import com.zt 1.0

// The "Available Beverages" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsBeveragesAvailableItem
    title: qsTr("Available Beverages") + tr.bind
    saveDiscardVisible: false
}
