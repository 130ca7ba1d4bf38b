import QtQuick 2.15
import com.zt 1.0

// The "Syrups" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionSyrupSettings
    title: qsTr("Syrups") + tr.bind
    saveDiscardVisible: false
}
