import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Own Cup Sensor" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMulticupOwnCupSensorManagementView
    title: qsTr("Own Cup Sensor") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
