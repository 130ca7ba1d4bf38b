import QtQuick 2.15
import com.zt 1.0

// The "Inputs Settings" menu level of the machine settings: what the machine senses. The definitions place it and
// the pages below it.
MenuNode {
    objectName: "inputSettingsMenu"
    action: MenuItem.ActionSensorSettings
    //: Title for menu containing all the settings related to input signals
    title: qsTr("Inputs Settings") + tr.bind
    //: Subtitle for menu containing all the settings related to input signals
    subtitle: qsTr("Sensors, Level detection, Water calibration") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_pulse.png"
}
