import QtQuick 2.15
import com.zt 1.0

// The "Orbix Status" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionOrbixStatus
    title: qsTr("Orbix Status") + tr.bind
    saveDiscardVisible: false
}
