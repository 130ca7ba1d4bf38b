import QtQuick 2.15
import com.zt 1.0

// The "Nozzles" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionNozzleType
    title: qsTr("Nozzles") + tr.bind
    saveDiscardVisible: false
}
