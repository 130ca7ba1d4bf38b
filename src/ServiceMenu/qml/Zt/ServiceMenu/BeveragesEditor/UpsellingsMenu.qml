import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The upselling lists, while the machine supports upselling.
EditorMenuNode {
    objectName: "upsellingsMenu"
    action: MenuItem.ActionUpsellingMenu
    title: qsTr("Upsellings") + tr.bind
    subtitle: qsTr("Visual elements") + tr.bind
    hidden: !upsellingSupported
}
