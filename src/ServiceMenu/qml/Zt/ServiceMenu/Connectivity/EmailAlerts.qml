import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The "E-mail alerts" menu level: available with a configuration, asking for one otherwise.
ConfigurationMenuNode {
    objectName: "emailAlerts"
    action: MenuItem.ActionEmailAlerts
    title: qsTr("E-mail alerts") + tr.bind
}
