import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Inactivity Rinsing" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionInactivitySettings
    title: qsTr("Inactivity Rinsing") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
