import QtQuick 2.15
import com.zt 1.0

// The "Bill Attributes" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionBillSettingsAccepted
    title: qsTr("Bill Attributes") + tr.bind
    saveDiscardVisible: false
}
