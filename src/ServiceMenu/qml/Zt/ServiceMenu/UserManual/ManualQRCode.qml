import QtQuick 2.15
import com.zt 1.0

// The "Manual QR Code" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionManualQRCode
    title: qsTr("Manual QR Code") + tr.bind
    saveDiscardVisible: false
}
