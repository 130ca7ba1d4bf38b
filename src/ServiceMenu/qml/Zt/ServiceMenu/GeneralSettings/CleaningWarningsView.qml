import QtQuick 2.15
import com.zt 1.0

// The "Cleaning Warnings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCleaningWarningSettings
    title: qsTr("Cleaning Warnings") + tr.bind
    saveDiscardVisible: false
}
