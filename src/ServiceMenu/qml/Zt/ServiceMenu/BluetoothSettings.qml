import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Bluetooth" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionBluetoothSettings
    title: qsTr("Bluetooth") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
