import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Export Second Slave Set-up" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionExportSecondSlaveMachinesRQSetup
    title: qsTr("Export Second Slave Set-up") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
