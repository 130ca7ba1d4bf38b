import QtQuick 2.15
import com.zt 1.0

// The "Change Giver" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionChangeGiverSettings
    title: qsTr("Change Giver") + tr.bind
    saveDiscardVisible: false
}
