import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Slave Machines Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSlaveMachineSettings
    title: qsTr("Slave Machines Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
