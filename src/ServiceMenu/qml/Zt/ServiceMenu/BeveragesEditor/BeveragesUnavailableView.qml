import QtQuick 2.15
import com.zt 1.0

// The "Unavailable Beverages" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsBeveragesUnavailableItem
    title: qsTr("Unavailable Beverages") + tr.bind
    saveDiscardVisible: false
}
