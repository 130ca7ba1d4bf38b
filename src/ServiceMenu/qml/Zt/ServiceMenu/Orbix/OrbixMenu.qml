import QtQuick 2.15
import com.zt 1.0

// Orbix remote management's menu level; hidden while the bridge publishes no Orbix object.
MenuNode {
    readonly property QtObject orbix: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function")
            serviceMenuBase.askForConfigurationSelection()
    }

    action: MenuItem.ActionOrbixMenu
    title: qsTr("Orbix") + tr.bind
    subtitle: qsTr("Download state and downloaded assets") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    isRootItem: true
    hidden: orbix === null
    availabilityCondition: hasConfiguration && orbix !== null
    onAvailabilityErrorTriggered: {
        if (orbix !== null)
            askForConfiguration()
    }
}
