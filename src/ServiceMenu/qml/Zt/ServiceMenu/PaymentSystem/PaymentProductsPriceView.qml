import QtQuick 2.15
import com.zt 1.0

// The "Product Prices" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionBeveragePrice
    title: qsTr("Product Prices") + tr.bind
    saveDiscardVisible: false
}
