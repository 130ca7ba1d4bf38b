import QtQuick 2.15
import com.zt 1.0

// The "General Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionMachineGeneralSettings
    title: qsTr("General Settings") + tr.bind
    saveDiscardVisible: false
}
