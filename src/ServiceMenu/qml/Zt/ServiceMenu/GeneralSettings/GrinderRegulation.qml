import QtQuick 2.15
import com.zt 1.0

// The "Grinder Regulation" menu level: the grinder regulation pages the definition places below it. Available
// with a configuration, asking for one otherwise.
ConfigurationMenuNode {
    objectName: "grinderRegulationMenu"
    action: MenuItem.ActionGrinderRegulation
    //: Title for menu containing all the settings related to maintenance
    title: qsTr("Grinder Regulation") + tr.bind
    //: Subtitle for menu containing all the settings related to maintenance
    subtitle: qsTr("Grinder Regulation menu") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png"
}
