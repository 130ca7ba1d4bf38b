import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Orbix Credits" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionOrbixCredits
    title: qsTr("Orbix Credits") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
