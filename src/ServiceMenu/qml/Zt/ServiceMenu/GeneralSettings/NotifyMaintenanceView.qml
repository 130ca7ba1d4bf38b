import QtQuick 2.15
import com.zt 1.0

// The "Maintenance Reminder" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionMaintenanceNotify
    title: qsTr("Maintenance Reminder") + tr.bind
    saveDiscardVisible: false
}
