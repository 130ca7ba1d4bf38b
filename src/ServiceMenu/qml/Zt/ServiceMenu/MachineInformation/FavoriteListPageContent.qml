import QtQuick 2.15

// The logged-in user's favourites as a grid of menu buttons, three columns of five rows on small screens and
// seven otherwise; only the first maxFavoriteCount are shown, "No favorites present" when there are none.
Item {
    id: root

    readonly property var menuTree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null
    readonly property bool smallScreen: typeof appLayout !== "undefined" && appLayout !== null
                                        && appLayout.isSmall === true
    readonly property int columns: 3
    readonly property int rows: smallScreen ? 5 : 7
    readonly property int favoriteCount: menuTree ? menuTree.favoriteList.length : 0
    readonly property int maximum: menuTree ? menuTree.maxFavoriteCount : 0
    // The favourites shown: the list cut at the maximum.
    readonly property var shown: {
        var list = []
        if (!menuTree)
            return list
        var favorites = menuTree.favoriteList
        for (var i = 0; i < favorites.length && i < maximum; ++i)
            list.push(favorites[i])
        return list
    }
    readonly property int hiddenCount: Math.max(0, favoriteCount - maximum)
    property real buttonHeight: 90
    property real spacing: 10

    signal favoriteSelected(var entry)

    implicitHeight: shown.length > 0 ? grid.height : empty.implicitHeight + 40

    Text {
        id: empty

        objectName: "noFavorites"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 20
        visible: root.shown.length === 0
        text: qsTr("No favorites present") + tr.bind
        font.pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                        ? techStyle.body1FontPixelSize : 24
        color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
               ? techStyle.darkColor1 : "black"
    }

    Flickable {
        id: flick

        objectName: "favoritesFlickable"
        width: parent.width
        height: Math.min(grid.height, root.rows * (root.buttonHeight + root.spacing))
        contentHeight: grid.height
        clip: true
        interactive: contentHeight > height

        Grid {
            id: grid

            objectName: "favoritesGrid"
            width: parent.width
            columns: root.columns
            spacing: root.spacing

            Repeater {
                model: root.shown

                FavoriteItem {
                    entry: modelData
                    width: (grid.width - (root.columns - 1) * root.spacing) / root.columns
                    height: root.buttonHeight
                    onSelected: root.favoriteSelected(entry)
                }
            }
        }
    }
}
