import QtQuick 2.15
import com.zt 1.0

// The outputs settings menu level: available with a configuration, asking for one otherwise.
ConfigurationMenuNode {
    objectName: "outputSettingsMenu"
    action: MenuItem.ActionActuatorsSettings
    //: Title for menu containing all the settings related to actuators output signals
    title: qsTr("Outputs Settings") + tr.bind
    //: Subtitle for menu containing all the settings related to actuators output signals
    subtitle: qsTr("Actuators, Espresso Group, Lights") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
}
