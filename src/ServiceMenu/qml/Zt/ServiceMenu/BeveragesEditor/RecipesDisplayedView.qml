import QtQuick 2.15
import com.zt 1.0

// The "Displayed Recipes" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDrinkSettingsRecipesDisplayedItem
    title: qsTr("Displayed Recipes") + tr.bind
    saveDiscardVisible: false
}
