import QtQuick 2.15
import com.zt 1.0

// The "Cashless" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCashlessSettings
    title: qsTr("Cashless") + tr.bind
    saveDiscardVisible: false
}
