import QtQuick 2.15
import com.zt 1.0

// The "Wi-Fi" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionWifiSettings
    title: qsTr("Wi-Fi") + tr.bind
    saveDiscardVisible: false
}
