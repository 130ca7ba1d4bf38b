import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The beverages whose recipe cannot be dispensed; no new beverage here.
BeveragesViewContentBase {
    objectName: "beveragesUnavailableView"
    action: MenuItem.ActionDrinkSettingsBeveragesUnavailableItem
    title: qsTr("Unavailable beverages") + tr.bind
    subtitle: qsTr("Contain invalid recipe") + tr.bind
    description: qsTr("Can't be used because their recipes can't be dispensed with current configuration and recipe settings")
                 + tr.bind
    filterRole: Beverage.IsValidRole
    filterFixedString: "false"
    addNewButtonVisible: false
}
