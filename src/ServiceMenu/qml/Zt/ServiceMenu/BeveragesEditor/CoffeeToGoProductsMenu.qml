import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The coffee-to-go lists, while the machine supports a coffee-to-go unit.
EditorMenuNode {
    objectName: "coffeeToGoProductsMenu"
    action: MenuItem.ActionSettingsCoffeeToGoItem
    title: qsTr("CoffeeToGo") + tr.bind
    subtitle: qsTr("Visual elements") + tr.bind
    hidden: !coffeeToGoSupported
}
