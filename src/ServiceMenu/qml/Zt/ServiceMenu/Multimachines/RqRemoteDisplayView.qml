import QtQuick 2.15
import com.zt 1.0

// The "Remote Display" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionRqRemoteDisplayItem
    title: qsTr("Remote Display") + tr.bind
    saveDiscardVisible: false
}
