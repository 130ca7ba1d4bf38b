import QtQuick 2.15
import com.zt 1.0

// The "Free Vend Code" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPaymentFreeVendCode
    title: qsTr("Free Vend Code") + tr.bind
    saveDiscardVisible: false
}
