import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Unavailable Recipes" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsRecipesUnavailableItem
    title: qsTr("Unavailable Recipes") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
