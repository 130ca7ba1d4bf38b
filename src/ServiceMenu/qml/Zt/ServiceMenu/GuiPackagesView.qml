import QtQuick 2.15
import com.zt 1.0

// The "GUI Packages" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSelectGuiPackages
    title: qsTr("GUI Packages") + tr.bind
    saveDiscardVisible: false
}
