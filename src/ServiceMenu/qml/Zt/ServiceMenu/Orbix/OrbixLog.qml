import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Orbix Log" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionOrbixLog
    title: qsTr("Orbix Log") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
