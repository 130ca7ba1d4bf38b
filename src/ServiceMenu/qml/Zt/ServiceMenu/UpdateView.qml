import QtQuick 2.15
import com.zt 1.0

// The "Software Update" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSwUpdate
    title: qsTr("Software Update") + tr.bind
    saveDiscardVisible: false
}
