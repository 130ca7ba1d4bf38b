import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Recipes" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsRecipesAvailableItem
    title: qsTr("Available Recipes") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
