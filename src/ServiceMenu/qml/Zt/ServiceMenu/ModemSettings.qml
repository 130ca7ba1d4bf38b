import QtQuick 2.15
import com.zt 1.0

// The "Modem" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionModemSettings
    title: qsTr("Modem") + tr.bind
    saveDiscardVisible: false
}
