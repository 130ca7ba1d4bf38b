import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Playlist" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPlaylist
    title: qsTr("Playlist") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
