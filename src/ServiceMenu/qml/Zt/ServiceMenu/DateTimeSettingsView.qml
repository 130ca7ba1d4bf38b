import QtQuick 2.15
import com.zt 1.0

// The "Date And Time" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSetDataTime
    title: qsTr("Date And Time") + tr.bind
    saveDiscardVisible: false
}
