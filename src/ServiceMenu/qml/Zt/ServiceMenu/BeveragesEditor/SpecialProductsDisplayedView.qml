import QtQuick 2.15
import com.zt 1.0

// The "Displayed Special Products" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSettingsSpecialProductsDisplayedItem
    title: qsTr("Displayed Special Products") + tr.bind
    saveDiscardVisible: false
}
