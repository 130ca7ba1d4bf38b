import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The beverages shown to customers; the sort button while at most one category exists.
BeveragesViewContentBase {
    objectName: "beveragesDisplayedView"
    action: MenuItem.ActionDrinkSettingsBeveragesDisplayedItem
    title: qsTr("Displayed beverages") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Beverages displayed on end user screen") + tr.bind
    filterRole: Beverage.IsDisplayedRole
    sortByVisible: editor !== null && editor.beverageCategories.length <= 1
}
