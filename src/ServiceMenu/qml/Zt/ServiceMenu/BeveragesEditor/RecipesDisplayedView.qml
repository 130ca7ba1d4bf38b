import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Displayed Recipes" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDrinkSettingsRecipesDisplayedItem
    title: qsTr("Displayed Recipes") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
