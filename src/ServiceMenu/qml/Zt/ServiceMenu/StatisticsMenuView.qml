import QtQuick 2.15
import com.zt 1.0

// The "Statistics" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionStatistics
    title: qsTr("Statistics") + tr.bind
    saveDiscardVisible: false
}
