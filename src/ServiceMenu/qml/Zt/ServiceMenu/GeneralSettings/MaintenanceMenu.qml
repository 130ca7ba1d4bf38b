import QtQuick 2.15
import com.zt 1.0

// The maintenance menu level: available with a configuration, asking for one otherwise.
ConfigurationMenuNode {
    objectName: "maintenanceMenu"
    action: MenuItem.ActionMaintenanceMenu
    //: Title for menu containing all the settings related to maintenance
    title: qsTr("Maintenance") + tr.bind
    //: Subtitle for menu containing all the settings related to maintenance
    subtitle: qsTr("Automatic Rinsing and Maintenance warnings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
}
