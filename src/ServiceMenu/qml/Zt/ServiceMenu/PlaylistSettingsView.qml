import QtQuick 2.15
import com.zt 1.0

// The "Playlist" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionPlaylist
    title: qsTr("Playlist") + tr.bind
    saveDiscardVisible: false
}
