import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Manual QR Code Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionManualQRCodeSettings
    title: qsTr("Manual QR Code Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
