import QtQuick 2.15
import com.zt 1.0

// The "Automatic Rinsing" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionAutomaticRinsing
    title: qsTr("Automatic Rinsing") + tr.bind
    saveDiscardVisible: false
}
