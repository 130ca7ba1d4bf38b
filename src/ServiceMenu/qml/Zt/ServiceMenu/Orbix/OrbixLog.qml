import QtQuick 2.15
import com.zt 1.0

// The "Orbix Log" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionOrbixLog
    title: qsTr("Orbix Log") + tr.bind
    saveDiscardVisible: false
}
