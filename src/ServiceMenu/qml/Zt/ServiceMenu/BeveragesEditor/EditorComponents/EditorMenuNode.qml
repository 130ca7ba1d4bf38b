import QtQuick 2.15
import com.zt 1.0

// A menu level of the product editor: available only with a configuration, asking for one otherwise.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property bool snacksSupported: settings !== null && settings.isSnackAndFoodMachineSupported === true
    readonly property bool coffeeToGoSupported: settings !== null && settings.isCoffeeToGoMachineSupported === true
    readonly property bool upsellingSupported: settings !== null && settings.isUpsellingSupported === true

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        if (typeof guiManager === "undefined" || !guiManager)
            return
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
}
