import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The beverage lists.
EditorMenuNode {
    objectName: "beveragesMenu"
    action: MenuItem.ActionDrinkSettingsBeveragesItem
    title: qsTr("Beverages") + tr.bind
    subtitle: qsTr("Visual elements") + tr.bind
}
