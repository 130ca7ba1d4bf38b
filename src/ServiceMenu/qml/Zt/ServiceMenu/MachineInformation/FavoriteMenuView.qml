import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The favourites' menu level: the list of the logged-in user's starred pages and their removal. Opens with a
// configuration loaded; without one it asks the frame for one.
ConfigurationMenuNode {
    id: node

    action: MenuItem.ActionFavorites
    title: qsTr("Favorite Items") + tr.bind
    subtitle: qsTr("Starred menus") + tr.bind

    FavoriteListView {}
    FavoriteMenuViewResetAll {}
}
