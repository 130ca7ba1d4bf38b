import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Import Second Slave Set-up" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionImportSecondSlaveMachinesRQSetup
    title: qsTr("Import Second Slave Set-up") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
