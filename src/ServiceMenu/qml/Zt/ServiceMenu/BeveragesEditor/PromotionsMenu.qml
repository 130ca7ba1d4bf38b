import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The promotion lists, while the machine supports snacks or coffee-to-go products.
EditorMenuNode {
    objectName: "promotionsMenu"
    action: MenuItem.ActionPromotionsMenu
    title: qsTr("Promotions") + tr.bind
    subtitle: qsTr("Visual elements") + tr.bind
    hidden: !snacksSupported && !coffeeToGoSupported
}
