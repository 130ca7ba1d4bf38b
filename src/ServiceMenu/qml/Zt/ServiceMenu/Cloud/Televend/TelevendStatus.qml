import QtQuick 2.15
import com.zt 1.0

// The "Televend Status" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTelevendStatus
    title: qsTr("Televend Status") + tr.bind
    saveDiscardVisible: false
}
