import QtQuick 2.15
import com.zt 1.0

// The "Machine Settings" menu level of the technician menu; the definitions place its entries below it.
MenuNode {
    objectName: "generalSettingsMenu"
    action: MenuItem.ActionMachineSettings
    //: Title for menu containing all the Machine generic settings
    title: qsTr("Machine Settings") + tr.bind
    //: Subtitle for menu containing all the Machine generic settings
    subtitle: qsTr("Display, Sensors, Actuators, Boiler") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_generalSettings.png"
}
