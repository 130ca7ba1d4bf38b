import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Test Inputs" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTestMachineInputs
    title: qsTr("Test Inputs") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
