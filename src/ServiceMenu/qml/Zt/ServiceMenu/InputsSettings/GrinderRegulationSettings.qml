import QtQuick 2.15
import com.zt 1.0

// The "Grinder Regulation" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionGrindingRegulationSettings
    title: qsTr("Grinder Regulation") + tr.bind
    saveDiscardVisible: false
}
