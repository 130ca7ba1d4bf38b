import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Wi-Fi" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionWifiSettings
    title: qsTr("Wi-Fi") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
