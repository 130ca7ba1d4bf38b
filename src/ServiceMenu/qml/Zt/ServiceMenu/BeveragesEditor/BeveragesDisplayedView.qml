import QtQuick 2.15
import com.zt 1.0

// The "Displayed Beverages" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsBeveragesDisplayedItem
    title: qsTr("Displayed Beverages") + tr.bind
    saveDiscardVisible: false
}
