import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "General Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMachineGeneralSettings
    title: qsTr("General Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
