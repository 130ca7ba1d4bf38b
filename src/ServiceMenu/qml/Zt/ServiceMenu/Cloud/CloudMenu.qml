import QtQuick 2.15
import com.zt 1.0

// The "Cloud" menu level: the remote services' settings and status.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function")
            serviceMenuBase.askForConfigurationSelection()
    }

    action: MenuItem.ActionCloudMenu
    title: qsTr("Cloud") + tr.bind
    subtitle: qsTr("Cloud settings and status") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: hasConfiguration
    onAvailabilityErrorTriggered: askForConfiguration()
}
