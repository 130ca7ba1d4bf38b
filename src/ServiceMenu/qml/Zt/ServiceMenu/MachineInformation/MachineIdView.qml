import QtQuick 2.15
import com.zt 1.0

// The "Machine Identification" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionMachineNumber
    title: qsTr("Machine Identification") + tr.bind
    saveDiscardVisible: false
}
