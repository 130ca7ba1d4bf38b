import QtQuick 2.15
import com.zt 1.0

// The "Export First Slave Set-up" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionExportFirstSlaveMachinesRQSetup
    title: qsTr("Export First Slave Set-up") + tr.bind
    saveDiscardVisible: false
}
