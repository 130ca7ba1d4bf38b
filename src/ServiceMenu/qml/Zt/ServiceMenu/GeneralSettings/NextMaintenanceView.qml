import QtQuick 2.15
import com.zt 1.0

// The "Maintenance Done" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionNextMaintenance
    title: qsTr("Maintenance Done") + tr.bind
    saveDiscardVisible: false
}
