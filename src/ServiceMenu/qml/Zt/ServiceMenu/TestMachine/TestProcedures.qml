import QtQuick 2.15
import com.zt 1.0

// The "Test Procedures" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTestProcedures
    title: qsTr("Test Procedures") + tr.bind
    saveDiscardVisible: false
}
