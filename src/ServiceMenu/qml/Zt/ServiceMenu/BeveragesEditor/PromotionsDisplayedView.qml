import QtQuick 2.15
import com.zt 1.0

// The "Displayed Promotions" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPromotionsDisplayedMenu
    title: qsTr("Displayed Promotions") + tr.bind
    saveDiscardVisible: false
}
