import QtQuick 2.15
import com.zt 1.0

// The "Coffee To Go Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCoffeeToGoSettings
    title: qsTr("Coffee To Go Settings") + tr.bind
    saveDiscardVisible: false
}
