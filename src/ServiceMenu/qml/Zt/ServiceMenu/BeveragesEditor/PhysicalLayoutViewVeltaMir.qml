import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Physical Layout" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsPhysicalLayoutItem
    title: qsTr("Physical Layout") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
