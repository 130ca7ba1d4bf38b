import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Display Layout" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsDisplayItem
    title: qsTr("Display Layout") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
