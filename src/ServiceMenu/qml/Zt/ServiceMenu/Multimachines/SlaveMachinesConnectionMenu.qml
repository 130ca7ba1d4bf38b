import QtQuick 2.15
import com.zt 1.0

// The slave-machine menu level: the slave settings and the RQ set-up transfers the definitions place below it. It
// opens with a configuration loaded and is hidden on models without snack-machine support.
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

    objectName: "slaveMachinesConnectionMenu"
    action: MenuItem.ActionSlaveMachinesConnectionMenu
    title: qsTr("Slave machines connection menu") + tr.bind
    subtitle: qsTr("Multi machines features") + tr.bind
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isSnackAndFoodMachineSupported)
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
}
