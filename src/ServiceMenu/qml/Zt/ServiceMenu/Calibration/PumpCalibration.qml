import QtQuick 2.15
import com.zt 1.0

// The "Pump Calibration" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPumpCalibration
    title: qsTr("Pump Calibration") + tr.bind
    saveDiscardVisible: false
}
