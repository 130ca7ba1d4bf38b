import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The "Quick Selection" menu level: the quick-selection settings and the beverages reached by a code. Available
// with a configuration; without one it asks for one.
ConfigurationMenuNode {
    objectName: "quickSelectionMenu"
    action: MenuItem.ActionQuickSelectionMenu
    title: qsTr("Quick Selection") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
}
