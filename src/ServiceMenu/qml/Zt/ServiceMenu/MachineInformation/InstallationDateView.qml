import QtQuick 2.15
import com.zt 1.0

// The "Installation Date" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionInstallationDate
    title: qsTr("Installation Date") + tr.bind
    saveDiscardVisible: false
}
