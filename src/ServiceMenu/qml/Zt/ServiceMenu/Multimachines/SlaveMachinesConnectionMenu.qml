import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The slave-machine menu level: the slave settings and the RQ set-up transfers the definitions place below it. It
// opens with a configuration loaded and is hidden on models without snack-machine support.
ConfigurationMenuNode {
    objectName: "slaveMachinesConnectionMenu"
    action: MenuItem.ActionSlaveMachinesConnectionMenu
    title: qsTr("Slave machines connection menu") + tr.bind
    subtitle: qsTr("Multi machines features") + tr.bind
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isSnackAndFoodMachineSupported)
}
