import QtQuick 2.15
import com.zt 1.0

// The "Automatic Test" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionAutomaticTest
    title: qsTr("Automatic Test") + tr.bind
    saveDiscardVisible: false
}
