import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The "Cloud" menu level: the remote services' settings and status.
ConfigurationMenuNode {
    action: MenuItem.ActionCloudMenu
    title: qsTr("Cloud") + tr.bind
    subtitle: qsTr("Cloud settings and status") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
}
