import QtQuick 2.15
import com.zt 1.0

// The "Ethernet" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionEthernetSettings
    title: qsTr("Ethernet") + tr.bind
    saveDiscardVisible: false
}
