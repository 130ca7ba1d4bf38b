import QtQuick 2.15
import com.zt 1.0

// The "Complete Selection" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTestCompleteSel
    title: qsTr("Complete Selection") + tr.bind
    saveDiscardVisible: false
}
