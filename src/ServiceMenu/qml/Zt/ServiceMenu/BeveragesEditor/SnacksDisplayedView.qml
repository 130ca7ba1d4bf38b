import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Displayed Snacks" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSettingsSnacksDisplayedItem
    title: qsTr("Displayed Snacks") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
