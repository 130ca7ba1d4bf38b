import QtQuick 2.15
import com.zt 1.0

// The "System Reboot" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSystemReboot
    title: qsTr("System Reboot") + tr.bind
    saveDiscardVisible: false
}
