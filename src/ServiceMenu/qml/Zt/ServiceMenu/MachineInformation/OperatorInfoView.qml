import QtQuick 2.15
import com.zt 1.0

// The "Operator Information" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionOperatorInfo
    title: qsTr("Operator Information") + tr.bind
    saveDiscardVisible: false
}
