import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The valid beverages, displayed or displayable.
BeveragesViewContentBase {
    objectName: "beveragesAvailableView"
    action: MenuItem.ActionDrinkSettingsBeveragesAvailableItem
    title: qsTr("Available beverages") + tr.bind
    subtitle: qsTr("Displayed and usable") + tr.bind
    description: qsTr("Valid beverages displayed or displayable with current configuration and recipe settings")
                 + tr.bind
    filterRole: Beverage.IsValidRole
}
