import QtQuick 2.15
import com.zt 1.0

// The "Currency" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCurrencySelection
    title: qsTr("Currency") + tr.bind
    saveDiscardVisible: false
}
