import QtQuick 2.15
import com.zt 1.0
import "GeneralSettings"

// The "GUI Customization" menu level: modify, select, import and export the customisation files. It needs a
// configuration and is not offered on the customer edition of the Tamber model.
ConfigurationMenuNode {
    readonly property bool tamberCustomerEdition: typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                                  && gGuiEnv.isTamberTossani()

    objectName: "guiCustomization"
    action: MenuItem.ActionGuiCustom
    title: qsTr("GUI Customization") + tr.bind
    subtitle: qsTr("Graphic User Interface") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    availabilityCondition: hasConfiguration && !tamberCustomerEdition
}
