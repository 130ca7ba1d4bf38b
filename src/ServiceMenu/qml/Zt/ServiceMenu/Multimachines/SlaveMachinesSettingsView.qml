import QtQuick 2.15
import com.zt 1.0

// The "Slave Machines Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSlaveMachineSettings
    title: qsTr("Slave Machines Settings") + tr.bind
    saveDiscardVisible: false
}
