import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Snacks" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSettingsSnacksAvailableItem
    title: qsTr("Available Snacks") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
