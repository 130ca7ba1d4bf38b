import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Modify" page of the GUI customisation: the common modify content, with its own buttons in place of the
// frame's Save and Discard. Tamber machines edit their customisations with their own tool.
ConfigurationView {
    id: root

    readonly property bool tamber: typeof gGuiEnv !== "undefined" && gGuiEnv !== null && gGuiEnv.isTamber()

    objectName: "guiCustomizationModify"
    action: MenuItem.ActionModifyGuiCustos
    title: qsTr("Modify") + tr.bind
    subtitle: qsTr("Change appearance settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false
    extraCondition: !tamber
    extraRefusal: qsTr("editing the graphic elements is possible with the TamberCustomizationTool. Use the following menus to import and select it. ")
                  + tr.bind

    content: Component {
        GuiCustomizationModifyPageContentCommon {}
    }
}
