import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Machine Identification" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMachineNumber
    title: qsTr("Machine Identification") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
