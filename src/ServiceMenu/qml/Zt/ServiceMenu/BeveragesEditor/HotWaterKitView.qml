import QtQuick 2.15
import com.zt 1.0

// The "Hot Water Kit" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionHotWaterKitView
    title: qsTr("Hot Water Kit") + tr.bind
    saveDiscardVisible: false
}
