import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Volumetric Counter" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionVolumetricCounterCalibration
    title: qsTr("Volumetric Counter") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
