import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The special product lists.
EditorMenuNode {
    objectName: "specialProductsMenu"
    action: MenuItem.ActionSettingsSpecialProductsItem
    title: qsTr("Special Product") + tr.bind
    subtitle: qsTr("Visual elements") + tr.bind
}
