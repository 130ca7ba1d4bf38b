import QtQuick 2.15

// The choice of one of the configuration's playlists by name, in the root window's list dialog; playlistId is the
// chosen one's database id (-1 when none).
TechnicalComboBoxWithDialogRow {
    id: root

    property QtObject currentConfig: null
    property int initialPlaylistId: -1
    readonly property var playlists: currentConfig ? currentConfig.playlistsProperty : []
    readonly property int playlistId: {
        if (currentIndex < 0 || currentIndex >= playlists.length || !playlists[currentIndex])
            return -1
        return playlists[currentIndex].dbId
    }

    function playlistIndex(id) {
        return currentConfig ? currentConfig.playlistIndexFromId(id) : -1
    }

    // The name of the playlist of that id, empty when there is none.
    function playlistName(id) {
        var playlist = currentConfig ? currentConfig.playlistForId(id) : null
        return playlist ? playlist.name : ""
    }

    // Back to that playlist (the initial one without an id); one that no longer exists leaves the row empty.
    function reset(newPlaylistId) {
        var index = playlistIndex(newPlaylistId === undefined ? initialPlaylistId : newPlaylistId)
        if (index < 0) {
            initialValue = ""
            currentIndex = -1
            return
        }
        currentIndex = index
    }

    model: playlists
    useDataName: true
    initialValue: playlistName(initialPlaylistId)
    Component.onCompleted: {
        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
            dialog = globalStringListDialog
    }
}
