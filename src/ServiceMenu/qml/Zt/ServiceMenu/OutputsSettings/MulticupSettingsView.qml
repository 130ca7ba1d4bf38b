import QtQuick 2.15
import com.zt 1.0

// The "Multicup Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionMulticupSettingsView
    title: qsTr("Multicup Settings") + tr.bind
    saveDiscardVisible: false
}
