import QtQuick 2.15
import com.zt 1.0
import "Components"
import "MachineInformation"

// The statistics menu level: the products' counters, the resets, the EVA-DTS audit, the products' item numbers and
// the EVA-DTS customisation. Opens with a configuration loaded; without one it asks the frame for one.
MenuNode {
    id: node

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    objectName: "statisticsMenuView"
    action: MenuItem.ActionStatistics
    title: qsTr("Statistics") + tr.bind
    subtitle: qsTr("EVA DTS and counters") + tr.bind
    availabilityCondition: hasConfiguration

    onAvailabilityErrorTriggered: {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    StatisticsView {}
    ResetStatisticsView {}
    AuditView {}
    BeverageItemNumbersView {}
    EvadtsCustomizationView {}
}
