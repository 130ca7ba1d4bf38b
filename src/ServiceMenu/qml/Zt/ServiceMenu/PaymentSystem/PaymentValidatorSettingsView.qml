import QtQuick 2.15
import com.zt 1.0

// The "Validator Settings" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionValidatorSettings
    title: qsTr("Validator Settings") + tr.bind
    saveDiscardVisible: false
}
