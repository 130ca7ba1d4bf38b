import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The product kinds of the editor.
EditorMenuNode {
    objectName: "productsMenu"
    action: MenuItem.ActionProductsMenu
    title: qsTr("Products") + tr.bind
    subtitle: (snacksSupported && coffeeToGoSupported
               ? qsTr("Beverages, Snacks products, CoffeeToGo products, ...")
               : (snacksSupported ? qsTr("Beverages, Snacks products, ...")
                                  : (coffeeToGoSupported ? qsTr("Beverages, CoffeeToGo products, ...")
                                                         : qsTr("Beverages, ...")))) + tr.bind
}
