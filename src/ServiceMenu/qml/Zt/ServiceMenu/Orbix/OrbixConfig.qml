import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Orbix Configuration" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionOrbixConfig
    title: qsTr("Orbix Configuration") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
