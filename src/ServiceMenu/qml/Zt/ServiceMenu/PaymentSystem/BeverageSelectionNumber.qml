import QtQuick 2.15
import com.zt 1.0

// The "Selection Numbers" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionBeverageSelectionNumber
    title: qsTr("Selection Numbers") + tr.bind
    saveDiscardVisible: false
}
