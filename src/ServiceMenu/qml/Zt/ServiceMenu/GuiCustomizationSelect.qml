import QtQuick 2.15
import com.zt 1.0

// The "Select Customization" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSelectGuiCustos
    title: qsTr("Select Customization") + tr.bind
    saveDiscardVisible: false
}
