import QtQuick 2.15
import com.zt 1.0

// The "Grinder Regulation" menu level: the grinder regulation pages the definition places below it. Available
// with a configuration, asking for one otherwise.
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

    objectName: "grinderRegulationMenu"
    action: MenuItem.ActionGrinderRegulation
    //: Title for menu containing all the settings related to maintenance
    title: qsTr("Grinder Regulation") + tr.bind
    //: Subtitle for menu containing all the settings related to maintenance
    subtitle: qsTr("Grinder Regulation menu") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png"
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
}
