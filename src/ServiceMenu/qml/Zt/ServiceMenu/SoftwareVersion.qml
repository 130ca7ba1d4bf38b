import QtQuick 2.15
import com.zt 1.0

// The "Software Version" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSoftwareVersion
    title: qsTr("Software Version") + tr.bind
    saveDiscardVisible: false
}
