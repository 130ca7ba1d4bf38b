import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Ethernet" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEthernetSettings
    title: qsTr("Ethernet") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
