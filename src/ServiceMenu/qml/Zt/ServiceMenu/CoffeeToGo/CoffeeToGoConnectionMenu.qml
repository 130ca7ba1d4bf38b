import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The coffee-to-go menu level: the module's settings and rotation groups the definitions place below it. It opens
// with a configuration loaded and is hidden on models without a coffee-to-go module.
ConfigurationMenuNode {
    objectName: "coffeeToGoConnectionMenu"
    action: MenuItem.ActionCoffeeToGoConnectionMenu
    title: qsTr("CoffeeToGo connection menu") + tr.bind
    subtitle: qsTr("CoffeeToGo features") + tr.bind
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isCoffeeToGoMachineSupported)
}
