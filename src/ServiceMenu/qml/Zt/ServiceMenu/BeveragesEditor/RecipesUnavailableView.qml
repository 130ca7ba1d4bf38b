import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "EditorComponents"
import "../Components"

// The recipes that cannot be used on the machine.
BaseView {
    id: page

    readonly property Item body: contentItem

    objectName: "recipesUnavailableView"
    action: MenuItem.ActionDrinkSettingsRecipesUnavailableItem
    title: qsTr("Unavailable recipes") + tr.bind
    subtitle: qsTr("Incompatible or invalid") + tr.bind
    description: qsTr("Can't be used by available beverages with current configuration and recipes settings") + tr.bind
    saveDiscardVisible: body !== null && body.editionShown === true
    content: Component {
        RecipesPageContent {
            filter: Recipe.IsValidRole
            filterString: "false"
        }
    }
}
