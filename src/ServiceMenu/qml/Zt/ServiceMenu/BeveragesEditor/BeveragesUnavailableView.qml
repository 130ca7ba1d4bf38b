import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Unavailable Beverages" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsBeveragesUnavailableItem
    title: qsTr("Unavailable Beverages") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
