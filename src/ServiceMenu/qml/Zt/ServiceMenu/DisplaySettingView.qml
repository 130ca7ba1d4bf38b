import QtQuick 2.15
import com.zt 1.0

// The "Display" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDisplayParameters
    title: qsTr("Display") + tr.bind
    saveDiscardVisible: false
}
