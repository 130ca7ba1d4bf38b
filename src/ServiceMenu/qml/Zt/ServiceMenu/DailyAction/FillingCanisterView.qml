import QtQuick 2.15
import com.zt 1.0

// The "Filling Canisters" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionFilling
    title: qsTr("Filling Canisters") + tr.bind
    saveDiscardVisible: false
}
