import QtQuick 2.15
import com.zt 1.0

// The favourites' menu level: the list of the logged-in user's starred pages and their removal. Opens with a
// configuration loaded; without one it asks the frame for one.
MenuNode {
    id: node

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    action: MenuItem.ActionFavorites
    title: qsTr("Favorite Items") + tr.bind
    subtitle: qsTr("Starred menus") + tr.bind
    availabilityCondition: hasConfiguration

    onAvailabilityErrorTriggered: {
        if (hasConfiguration)
            return
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    FavoriteListView {}
    FavoriteMenuViewResetAll {}
}
