import QtQuick 2.15
import com.zt 1.0

// The "Multicup Status" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionMulticupStatusView
    title: qsTr("Multicup Status") + tr.bind
    saveDiscardVisible: false
}
