import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Energy Saving Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEnergySavingSettings
    title: qsTr("Energy Saving Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
