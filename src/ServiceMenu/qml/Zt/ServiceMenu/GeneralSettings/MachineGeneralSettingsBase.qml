import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The general machine settings page without the menu's access by touching the logo.
ConfigurationView {
    objectName: "machineGeneralSettings"
    action: MenuItem.ActionMachineGeneralSettings
    title: qsTr("General settings") + tr.bind
    subtitle: qsTr("Machine general settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_monitor.png"
    content: Component {
        MachineGeneralSettingsBasePageContent {}
    }
}
