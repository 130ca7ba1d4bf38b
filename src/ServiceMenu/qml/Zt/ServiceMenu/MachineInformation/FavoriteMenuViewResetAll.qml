import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Removal of the logged-in user's favourites: touching one removes it after a question, "Remove all" clears them
// all.
MachineInformationPage {
    id: root

    objectName: "favoriteMenuViewResetAll"
    action: MenuItem.ActionResetFav
    title: qsTr("Remove Favorites") + tr.bind
    subtitle: qsTr("Remove or reset all starred menus") + tr.bind
    description: qsTr("Click on a favorite to remove it") + tr.bind
    saveDiscardVisible: false

    content: TechnicalPageContent {
        id: body

        // The favourite a confirmation removes; null for "Remove all".
        property var pending: null
        property bool removingAll: false

        function ask(title, text) {
            globalConfirmDialog.title = title
            globalConfirmDialog.text = text
            globalConfirmDialog.target = body
            globalConfirmDialog.show()
        }

        function askRemove(entry) {
            pending = entry
            removingAll = false
            ask(qsTr("Remove favorite") + tr.bind, qsTr("Are you sure you want to remove this favorite ?") + tr.bind)
        }

        function askRemoveAll() {
            pending = null
            removingAll = true
            ask(qsTr("Remove all favorites") + tr.bind,
                qsTr("Are you sure you want to remove all favorites ?") + tr.bind)
        }

        function confirmed() {
            if (removingAll) {
                removingAll = false
                var cleared = root.menuTree !== null && root.menuTree.clearAllFavorites()
                root.toast(cleared ? qsTr("Favorites reset") + tr.bind : qsTr("Reset failed !") + tr.bind)
            } else if (pending) {
                pending.isFavorite = false
            }
            pending = null
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            FavoriteListPageContent {
                id: grid

                objectName: "favoriteList"
                width: parent.width
                onFavoriteSelected: body.askRemove(entry)
            }

            TechnicalButton {
                objectName: "removeAllFavorites"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Remove all") + tr.bind
                enabled: grid.favoriteCount > 0
                onClicked: body.askRemoveAll()
            }
        }
    }
}
