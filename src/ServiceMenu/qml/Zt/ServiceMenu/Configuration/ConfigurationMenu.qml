import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Machine Configuration" menu level: the configuration selection (the page the menu frame opens while no
// configuration is loaded), the restore of the group, and its import and export on USB.
MenuNode {
    action: MenuItem.ActionConfig
    title: qsTr("Machine Configuration") + tr.bind
    subtitle: qsTr("Configuration Group database and configurations management") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"

    ConfigurationSelection {}
    ConfigurationGroupBackupRestore {}
    ConfigurationGroupImport {}
    ConfigurationGroupExport {}
}
