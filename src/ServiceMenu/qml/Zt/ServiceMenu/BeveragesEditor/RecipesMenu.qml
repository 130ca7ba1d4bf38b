import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The recipe lists.
EditorMenuNode {
    objectName: "recipesMenu"
    action: MenuItem.ActionDrinkSettingsRecipesItem
    title: qsTr("Recipes") + tr.bind
    subtitle: qsTr("Ingredients and quantity") + tr.bind
}
