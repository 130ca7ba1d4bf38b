import QtQuick 2.15
import com.zt 1.0

// The "Tavlo Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTavloSettings
    title: qsTr("Tavlo Settings") + tr.bind
    saveDiscardVisible: false
}
