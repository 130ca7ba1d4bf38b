import QtQuick 2.15
import com.zt 1.0

// The "Protocol Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPaymentGeneralSettings
    title: qsTr("Protocol Settings") + tr.bind
    saveDiscardVisible: false
}
