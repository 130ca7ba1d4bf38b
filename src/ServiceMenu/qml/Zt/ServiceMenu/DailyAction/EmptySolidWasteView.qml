import QtQuick 2.15
import com.zt 1.0

// The "Empty Solid Waste" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSolidWasteEmpty
    title: qsTr("Empty Solid Waste") + tr.bind
    saveDiscardVisible: false
}
