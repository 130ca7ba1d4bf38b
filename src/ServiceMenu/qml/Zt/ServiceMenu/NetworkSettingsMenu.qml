import QtQuick 2.15
import com.zt 1.0
import "GeneralSettings"

// The "Network" menu level: Ethernet, Wi-Fi, modem, firewall and Bluetooth below it. Without a configuration
// it asks for one; entered without one, it sends the technician to the configuration selection.
ConfigurationMenuNode {
    objectName: "networkSettingsMenu"
    action: MenuItem.ActionNetworkSettings
    title: qsTr("Network") + tr.bind
    onVisibleChanged: {
        if (visible && !hasConfiguration && typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.forceConfigurationSelectionOpeningMenu === "function")
            serviceMenuBase.forceConfigurationSelectionOpeningMenu()
    }
}
