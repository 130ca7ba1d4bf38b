import QtQuick 2.15
import com.zt 1.0

// The "Selection Mode" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSelectionModeSetup
    title: qsTr("Selection Mode") + tr.bind
    saveDiscardVisible: false
}
