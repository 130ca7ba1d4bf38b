import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The "Configuration Translations" menu level of the technician menu (a configuration loaded); the definitions
// place its pages.
ConfigurationMenuNode {
    action: MenuItem.ActionConfigurationTranslations
    title: qsTr("Configuration Translations") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
}
