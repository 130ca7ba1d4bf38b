import QtQuick 2.15
import com.zt 1.0

// The "Network" menu level: Ethernet, Wi-Fi, modem, firewall and Bluetooth below it. Without a configuration
// it asks for one; entered without one, it sends the technician to the configuration selection.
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

    objectName: "networkSettingsMenu"
    action: MenuItem.ActionNetworkSettings
    title: qsTr("Network") + tr.bind
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
    onVisibleChanged: {
        if (visible && !hasConfiguration && typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.forceConfigurationSelectionOpeningMenu === "function")
            serviceMenuBase.forceConfigurationSelectionOpeningMenu()
    }
}
