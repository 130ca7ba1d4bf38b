import QtQuick 2.15
import com.zt 1.0

// The "Coin Attributes" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCoinSettingsAccepted
    title: qsTr("Coin Attributes") + tr.bind
    saveDiscardVisible: false
}
