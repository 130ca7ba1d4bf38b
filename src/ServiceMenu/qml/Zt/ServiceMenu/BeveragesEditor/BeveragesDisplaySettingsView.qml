import QtQuick 2.15
import com.zt 1.0

// The "Display Layout" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsDisplayItem
    title: qsTr("Display Layout") + tr.bind
    saveDiscardVisible: false
}
