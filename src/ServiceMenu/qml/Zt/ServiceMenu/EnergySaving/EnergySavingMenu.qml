import QtQuick 2.15
import com.zt 1.0

// The "Energy Saving" menu level of the technician menu; the definitions place its pages below it. Entered
// without a configuration, it sends the technician to the configuration selection.
MenuNode {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    function forceConfigurationSelection() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.forceConfigurationSelectionOpeningMenu === "function")
            serviceMenuBase.forceConfigurationSelectionOpeningMenu()
    }

    objectName: "energySavingMenu"
    action: MenuItem.ActionEnergySaving
    title: qsTr("Energy Saving") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_eco.png"

    onVisibleChanged: {
        if (visible && !hasConfiguration)
            forceConfigurationSelection()
    }
}
