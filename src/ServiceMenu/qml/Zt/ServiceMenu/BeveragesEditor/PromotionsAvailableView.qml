import QtQuick 2.15
import com.zt 1.0

// The "Available Promotions" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPromotionsAvailableMenu
    title: qsTr("Available Promotions") + tr.bind
    saveDiscardVisible: false
}
