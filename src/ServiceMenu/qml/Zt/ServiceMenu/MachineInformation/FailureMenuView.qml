import QtQuick 2.15
import com.zt 1.0

// The "Failures" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionFailures
    title: qsTr("Failures") + tr.bind
    saveDiscardVisible: false
}
