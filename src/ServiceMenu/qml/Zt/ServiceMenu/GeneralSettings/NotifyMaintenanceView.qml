import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Maintenance Reminder" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMaintenanceNotify
    title: qsTr("Maintenance Reminder") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
