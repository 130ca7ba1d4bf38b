import QtQuick 2.15
import com.zt 1.0

// The "Categories" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsCategoryItem
    title: qsTr("Categories") + tr.bind
    saveDiscardVisible: false
}
