import QtQuick 2.15
import com.zt 1.0

// The "Test Inputs" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTestMachineInputs
    title: qsTr("Test Inputs") + tr.bind
    saveDiscardVisible: false
}
