import QtQuick 2.15
import com.zt 1.0

// The coffee-to-go products shown to customers.
BaseCoffeeToGoView {
    objectName: "coffeeToGoDisplayedView"
    action: MenuItem.ActionSettingsCoffeeToGoDisplayedItem
    title: qsTr("Displayed CoffeeToGo products") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("CoffeeToGo Products displayed on end user screen") + tr.bind
    filterRole: Product.IsDisplayedRole
    filterFixedString: "true"
}
