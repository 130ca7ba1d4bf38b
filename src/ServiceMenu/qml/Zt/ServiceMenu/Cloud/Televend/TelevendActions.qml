import QtQuick 2.15
import com.zt 1.0

// The "Televend Actions" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTelevendActions
    title: qsTr("Televend Actions") + tr.bind
    saveDiscardVisible: false
}
