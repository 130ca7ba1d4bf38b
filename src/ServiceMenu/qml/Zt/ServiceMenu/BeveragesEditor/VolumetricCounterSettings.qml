import QtQuick 2.15
import com.zt 1.0

// The "Volumetric Counter" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionVolumetricCounterCalibration
    title: qsTr("Volumetric Counter") + tr.bind
    saveDiscardVisible: false
}
