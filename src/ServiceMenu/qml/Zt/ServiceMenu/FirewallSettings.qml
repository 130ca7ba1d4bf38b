import QtQuick 2.15
import com.zt 1.0

// The "Firewall" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionFirewallSettings
    title: qsTr("Firewall") + tr.bind
    saveDiscardVisible: false
}
