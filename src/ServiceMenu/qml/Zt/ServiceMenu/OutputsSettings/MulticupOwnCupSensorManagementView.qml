import QtQuick 2.15
import com.zt 1.0

// The "Own Cup Sensor" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionMulticupOwnCupSensorManagementView
    title: qsTr("Own Cup Sensor") + tr.bind
    saveDiscardVisible: false
}
