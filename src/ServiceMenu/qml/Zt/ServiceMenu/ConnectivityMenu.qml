import QtQuick 2.15
import com.zt 1.0

// The "Connectivity" menu level; the definitions place its pages below it. Without a configuration it asks
// for one; entered without one, it sends the technician to the configuration selection.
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

    objectName: "connectivityMenu"
    action: MenuItem.ActionConnectivity
    title: qsTr("Connectivity") + tr.bind
    subtitle: qsTr("generic connectivity system settings") + tr.bind
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
    onVisibleChanged: {
        if (visible && !hasConfiguration && typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.forceConfigurationSelectionOpeningMenu === "function")
            serviceMenuBase.forceConfigurationSelectionOpeningMenu()
    }
}
