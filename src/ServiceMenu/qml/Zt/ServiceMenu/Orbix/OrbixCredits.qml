import QtQuick 2.15
import com.zt 1.0

// The "Orbix Credits" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionOrbixCredits
    title: qsTr("Orbix Credits") + tr.bind
    saveDiscardVisible: false
}
