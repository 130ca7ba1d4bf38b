import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Firewall" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionFirewallSettings
    title: qsTr("Firewall") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
