import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "EditorComponents"
import "../Components"

// The valid recipes, in use or usable on the machine.
BaseView {
    id: page

    readonly property Item body: contentItem

    objectName: "recipesAvailableView"
    action: MenuItem.ActionDrinkSettingsRecipesAvailableItem
    title: qsTr("Available recipes") + tr.bind
    subtitle: qsTr("Valid recipes in use with or usable by available beverages with current configuration and recipes settings") + tr.bind
    description: qsTr("Recipes in use or recipes compatible for use on the machine") + tr.bind
    saveDiscardVisible: body !== null && body.editionShown === true
    content: Component {
        RecipesPageContent {
            filter: Recipe.IsValidRole
            filterString: "true"
        }
    }
}
