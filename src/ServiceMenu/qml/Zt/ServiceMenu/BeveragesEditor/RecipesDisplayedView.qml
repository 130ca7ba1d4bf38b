import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "EditorComponents"
import "../Components"

// The recipes used by the displayed beverages.
BaseView {
    id: page

    readonly property Item body: contentItem

    objectName: "recipesDisplayedView"
    action: MenuItem.ActionDrinkSettingsRecipesDisplayedItem
    title: qsTr("Recipes in use") + tr.bind
    subtitle: qsTr("Used displayed beverages") + tr.bind
    description: qsTr("Used by currently displayed Beverages") + tr.bind
    saveDiscardVisible: body !== null && body.editionShown === true
    content: Component {
        RecipesPageContent {
            filter: Recipe.IsUsedRole
            filterString: "true"
        }
    }
}
