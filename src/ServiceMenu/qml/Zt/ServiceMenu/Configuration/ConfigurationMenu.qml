import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Configuration" menu level of the technician menu, with the configuration selection the menu frame opens when
// no configuration is loaded.
MenuNode {
    action: MenuItem.ActionConfig
    title: qsTr("Configuration") + tr.bind

    BaseView {
        action: MenuItem.ActionSelect
        title: qsTr("Select Configuration") + tr.bind
        content: Component {
            TechnicalPageContent {}
        }
    }
}
