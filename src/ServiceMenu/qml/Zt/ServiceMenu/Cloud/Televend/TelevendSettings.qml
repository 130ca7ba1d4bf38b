import QtQuick 2.15
import com.zt 1.0

// The "Televend Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTelevendSettings
    title: qsTr("Televend Settings") + tr.bind
    saveDiscardVisible: false
}
