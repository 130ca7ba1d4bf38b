import QtQuick 2.15
import com.zt 1.0

// The "Available Recipes" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsRecipesAvailableItem
    title: qsTr("Available Recipes") + tr.bind
    saveDiscardVisible: false
}
