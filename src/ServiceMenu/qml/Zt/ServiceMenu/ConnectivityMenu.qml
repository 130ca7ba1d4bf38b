import QtQuick 2.15
import com.zt 1.0
import "GeneralSettings"

// The "Connectivity" menu level; the definitions place its pages below it. Without a configuration it asks
// for one; entered without one, it sends the technician to the configuration selection.
ConfigurationMenuNode {
    objectName: "connectivityMenu"
    action: MenuItem.ActionConnectivity
    title: qsTr("Connectivity") + tr.bind
    subtitle: qsTr("generic connectivity system settings") + tr.bind
    onVisibleChanged: {
        if (visible && !hasConfiguration && typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.forceConfigurationSelectionOpeningMenu === "function")
            serviceMenuBase.forceConfigurationSelectionOpeningMenu()
    }
}
