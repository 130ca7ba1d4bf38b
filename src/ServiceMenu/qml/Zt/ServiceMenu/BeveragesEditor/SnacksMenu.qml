import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The snack lists, while the machine supports snacks.
EditorMenuNode {
    objectName: "snacksMenu"
    action: MenuItem.ActionSettingsSnacksItem
    title: qsTr("Snacks & Food") + tr.bind
    subtitle: qsTr("Visual elements") + tr.bind
    hidden: !snacksSupported
}
