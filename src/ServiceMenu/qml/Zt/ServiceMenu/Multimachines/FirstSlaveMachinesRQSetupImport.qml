import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Import First Slave Set-up" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionImportFirstSlaveMachinesRQSetup
    title: qsTr("Import First Slave Set-up") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
