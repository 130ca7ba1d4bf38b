import QtQuick 2.15
import com.zt 1.0

// The "Cold Water" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionColdWaterSettings
    title: qsTr("Cold Water") + tr.bind
    saveDiscardVisible: false
}
