import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Automatic Rinsing" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionAutomaticRinsing
    title: qsTr("Automatic Rinsing") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
