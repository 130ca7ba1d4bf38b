import QtQuick 2.15
import com.zt 1.0

// The "Orbix Configuration" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionOrbixConfig
    title: qsTr("Orbix Configuration") + tr.bind
    saveDiscardVisible: false
}
