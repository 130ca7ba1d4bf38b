import QtQuick 2.15
import com.zt 1.0

// The "Unavailable Recipes" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsRecipesUnavailableItem
    title: qsTr("Unavailable Recipes") + tr.bind
    saveDiscardVisible: false
}
