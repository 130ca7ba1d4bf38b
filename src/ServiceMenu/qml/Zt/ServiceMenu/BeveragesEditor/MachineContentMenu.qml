import QtQuick 2.15
import com.zt 1.0
import "EditorComponents"

// The "Machine content" menu level of the product editor: what the machine physically holds. Available with a
// configuration, asking for one otherwise; the definitions place its pages.
EditorMenuNode {
    objectName: "machineContentMenu"
    action: MenuItem.ActionMachineContentMenu
    title: qsTr("Machine content") + tr.bind
    //: subtitle for menu Machine content
    subtitle: qsTr("Ingredients, canisters and cups") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"
}
