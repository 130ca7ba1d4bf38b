import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Manual QR Code" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionManualQRCode
    title: qsTr("Manual QR Code") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
