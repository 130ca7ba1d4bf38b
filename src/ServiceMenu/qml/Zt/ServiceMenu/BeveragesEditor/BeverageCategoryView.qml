import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Categories" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsCategoryItem
    title: qsTr("Categories") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
