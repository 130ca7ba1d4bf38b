import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "System Reboot" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSystemReboot
    title: qsTr("System Reboot") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
