import QtQuick 2.15
import com.zt 1.0

// The "Bluetooth" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionBluetoothSettings
    title: qsTr("Bluetooth") + tr.bind
    saveDiscardVisible: false
}
