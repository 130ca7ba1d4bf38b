import QtQuick 2.15
import com.zt 1.0

// The "Solid Waste" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSolidWasteSettings
    title: qsTr("Solid Waste") + tr.bind
    saveDiscardVisible: false
}
