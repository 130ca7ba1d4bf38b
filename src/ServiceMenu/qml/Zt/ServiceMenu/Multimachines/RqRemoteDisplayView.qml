import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Remote Display" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionRqRemoteDisplayItem
    title: qsTr("Remote Display") + tr.bind
    subtitle: qsTr("Remote display of the slave machines") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
