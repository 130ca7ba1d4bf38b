import QtQuick 2.15
import com.zt 1.0

// Every coffee-to-go product and lid, displayed or displayable.
BaseCoffeeToGoView {
    objectName: "coffeeToGoAvailableView"
    action: MenuItem.ActionSettingsCoffeeToGoAvailableItem
    title: qsTr("Available CoffeeToGo products") + tr.bind
    subtitle: qsTr("Displayed and usable") + tr.bind
    description: qsTr("Valid CoffeeToGo displayed or displayable with current configuration settings") + tr.bind
}
