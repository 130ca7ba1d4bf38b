import QtQuick 2.15
import com.zt 1.0

// The "Televend Log" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTelevendLog
    title: qsTr("Televend Log") + tr.bind
    saveDiscardVisible: false
}
