import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Energy Saving Time Bands" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEnergySavingBands
    title: qsTr("Energy Saving Time Bands") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
