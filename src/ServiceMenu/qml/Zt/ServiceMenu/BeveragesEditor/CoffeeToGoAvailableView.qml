import QtQuick 2.15
import com.zt 1.0

// The "Available Coffee To Go" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSettingsCoffeeToGoAvailableItem
    title: qsTr("Available Coffee To Go") + tr.bind
    saveDiscardVisible: false
}
