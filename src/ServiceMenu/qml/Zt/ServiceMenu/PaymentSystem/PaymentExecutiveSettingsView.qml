import QtQuick 2.15
import com.zt 1.0

// The "Executive Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPaymentExecutiveSettings
    title: qsTr("Executive Settings") + tr.bind
    saveDiscardVisible: false
}
