import QtQuick 2.15
import com.zt 1.0

// The "Release Coins" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionReleaseCoin
    title: qsTr("Release Coins") + tr.bind
    saveDiscardVisible: false
}
