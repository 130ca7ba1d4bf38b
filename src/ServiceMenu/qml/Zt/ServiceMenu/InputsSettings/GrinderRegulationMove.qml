import QtQuick 2.15
import com.zt 1.0

// The "Grinder Regulation Move" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionGrindingRegulationTest
    title: qsTr("Grinder Regulation Move") + tr.bind
    saveDiscardVisible: false
}
