import QtQuick 2.15
import com.zt 1.0

// The coffee-to-go menu level: the module's settings and rotation groups the definitions place below it. It opens
// with a configuration loaded and is hidden on models without a coffee-to-go module.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    objectName: "coffeeToGoConnectionMenu"
    action: MenuItem.ActionCoffeeToGoConnectionMenu
    title: qsTr("CoffeeToGo connection menu") + tr.bind
    subtitle: qsTr("CoffeeToGo features") + tr.bind
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isCoffeeToGoMachineSupported)
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
}
