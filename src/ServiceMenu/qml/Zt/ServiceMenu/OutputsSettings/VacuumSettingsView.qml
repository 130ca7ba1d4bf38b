import QtQuick 2.15
import com.zt 1.0

// The "Vacuum" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionVacuumSettingsView
    title: qsTr("Vacuum") + tr.bind
    saveDiscardVisible: false
}
