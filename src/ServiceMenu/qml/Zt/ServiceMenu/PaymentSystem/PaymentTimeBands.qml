import QtQuick 2.15
import com.zt 1.0

// The "Price Time Bands" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPaymentTimeBands
    title: qsTr("Price Time Bands") + tr.bind
    saveDiscardVisible: false
}
