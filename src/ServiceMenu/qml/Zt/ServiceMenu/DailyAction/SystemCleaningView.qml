import QtQuick 2.15
import com.zt 1.0

// The "Cleaning" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCleaning
    title: qsTr("Cleaning") + tr.bind
    saveDiscardVisible: false
}
