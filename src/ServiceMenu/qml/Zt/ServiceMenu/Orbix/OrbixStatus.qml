import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Orbix Status" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionOrbixStatus
    title: qsTr("Orbix Status") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
