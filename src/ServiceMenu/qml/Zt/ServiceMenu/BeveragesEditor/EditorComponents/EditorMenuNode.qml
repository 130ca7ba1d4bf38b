import QtQuick 2.15
import com.zt 1.0
import "../../GeneralSettings"

// A menu level of the product editor: available only with a configuration, asking for one otherwise.
ConfigurationMenuNode {
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property bool snacksSupported: settings !== null && settings.isSnackAndFoodMachineSupported === true
    readonly property bool coffeeToGoSupported: settings !== null && settings.isCoffeeToGoMachineSupported === true
    readonly property bool upsellingSupported: settings !== null && settings.isUpsellingSupported === true
}
