import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cold Water Calibration" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionColdWaterCalibration
    title: qsTr("Cold Water Calibration") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
