import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Beverages" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsBeveragesAvailableItem
    title: qsTr("Available Beverages") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
