import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Canisters" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsIngredientsItem
    title: qsTr("Canisters") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
