import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Pump Calibration" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPumpCalibration
    title: qsTr("Pump Calibration") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
