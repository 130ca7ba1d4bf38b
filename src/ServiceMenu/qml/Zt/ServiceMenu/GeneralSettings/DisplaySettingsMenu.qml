import QtQuick 2.15
import com.zt 1.0

// The display settings menu level: available with a configuration, asking for one otherwise.
ConfigurationMenuNode {
    objectName: "displaySettingsMenu"
    action: MenuItem.ActionDisplaySettings
    //: Title for menu containing all the settings related to elements displayed on the screen
    title: qsTr("Display Settings") + tr.bind
    //: Subtitle for menu containing all the settings related to elements displayed on the screen
    subtitle: qsTr("GUI customization, Feeds, Playlists, Screen Saver") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_monitor.png"
}
