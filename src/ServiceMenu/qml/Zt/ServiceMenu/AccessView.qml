import QtQuick 2.15
import com.zt 1.0

// The "User Access" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionUserAccess
    title: qsTr("User Access") + tr.bind
    saveDiscardVisible: false
}
