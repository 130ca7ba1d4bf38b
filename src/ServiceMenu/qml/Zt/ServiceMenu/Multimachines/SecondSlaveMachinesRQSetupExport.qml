import QtQuick 2.15
import com.zt 1.0

// The "Export Second Slave Set-up" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionExportSecondSlaveMachinesRQSetup
    title: qsTr("Export Second Slave Set-up") + tr.bind
    saveDiscardVisible: false
}
