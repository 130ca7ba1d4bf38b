import QtQuick 2.15
import com.zt 1.0

// The "Development" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDevelopment
    title: qsTr("Development") + tr.bind
    saveDiscardVisible: false
}
