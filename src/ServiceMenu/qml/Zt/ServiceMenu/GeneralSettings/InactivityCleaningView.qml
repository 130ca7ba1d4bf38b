import QtQuick 2.15
import com.zt 1.0

// The "Inactivity Rinsing" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionInactivitySettings
    title: qsTr("Inactivity Rinsing") + tr.bind
    saveDiscardVisible: false
}
