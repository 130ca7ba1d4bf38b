import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Shortcuts to the logged-in user's starred pages: touching one goes there. Open to every user; itself never a
// favourite.
MachineInformationPage {
    id: root

    objectName: "favoriteListView"
    action: MenuItem.ActionShowActiveFav
    title: qsTr("List of Favorites") + tr.bind
    subtitle: qsTr("Shortcuts to starred menus") + tr.bind
    availableToAllUsers: true
    canBeFavorite: false
    saveDiscardVisible: false

    content: TechnicalPageContent {
        id: body

        function goTo(entry) {
            if (root.menuTree)
                root.menuTree.goToWithHierarchy(entry.hierarchyIndex)
        }

        onPageShown: {
            if (grid.hiddenCount > 0)
                root.toast(qsTr("%n favorites are not visible, because they exceed favorites maximum", "",
                                grid.hiddenCount) + tr.bind)
        }

        FavoriteListPageContent {
            id: grid

            objectName: "favoriteList"
            width: parent.width
            onFavoriteSelected: body.goTo(entry)
        }
    }
}
