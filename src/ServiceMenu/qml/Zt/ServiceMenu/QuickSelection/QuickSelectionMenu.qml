import QtQuick 2.15
import com.zt 1.0

// The "Quick Selection" menu level: the quick-selection settings and the beverages reached by a code. Available
// with a configuration; without one it asks for one.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    objectName: "quickSelectionMenu"
    action: MenuItem.ActionQuickSelectionMenu
    title: qsTr("Quick Selection") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }
}
