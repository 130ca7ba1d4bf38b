import QtQuick 2.15
import com.zt 1.0

// The "Technical features" menu level: the machine's tests the definitions place below it. Available with a
// configuration loaded.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    objectName: "testMachineMenu"
    action: MenuItem.ActionTest
    title: qsTr("Technical features") + tr.bind
    subtitle: qsTr("Tests, Filling/Emptying Boiler, Diagnostics") + tr.bind
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: guiManager.displayToast(configurationManager.hasConfigurationGroup
                                                          ? qsTr("Please select a configuration") + tr.bind
                                                          : qsTr("Please select a configuration group and a configuration")
                                                            + tr.bind)
}
