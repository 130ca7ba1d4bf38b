import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The technical documentation: the user manual's QR codes and their settings. Opening it without a configuration
// asks for one.
ConfigurationMenuNode {
    objectName: "userManualMenu"
    action: MenuItem.ActionDocumentation
    title: qsTr("Manual") + tr.bind
    subtitle: qsTr("Technical documentation") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
}
