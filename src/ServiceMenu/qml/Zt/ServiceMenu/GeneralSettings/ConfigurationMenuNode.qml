import QtQuick 2.15
import com.zt 1.0

// A menu level of the machine settings that needs a configuration: opening it without one asks for one.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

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
