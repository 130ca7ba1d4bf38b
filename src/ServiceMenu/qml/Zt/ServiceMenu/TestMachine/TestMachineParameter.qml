import QtQuick 2.15
import com.zt 1.0

// The "Test Parameters" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionParameterTest
    title: qsTr("Test Parameters") + tr.bind
    saveDiscardVisible: false
}
