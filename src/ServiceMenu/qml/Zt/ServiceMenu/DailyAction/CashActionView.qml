import QtQuick 2.15
import com.zt 1.0

// The "Cash Action" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCashAction
    title: qsTr("Cash Action") + tr.bind
    saveDiscardVisible: false
}
