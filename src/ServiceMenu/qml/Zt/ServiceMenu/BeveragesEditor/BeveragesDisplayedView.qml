import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Displayed Beverages" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsBeveragesDisplayedItem
    title: qsTr("Displayed Beverages") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
