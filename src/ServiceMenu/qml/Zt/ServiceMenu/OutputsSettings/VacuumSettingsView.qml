import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Vacuum" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionVacuumSettingsView
    title: qsTr("Vacuum") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
