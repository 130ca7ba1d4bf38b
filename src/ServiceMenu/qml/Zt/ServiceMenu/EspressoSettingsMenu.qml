import QtQuick 2.15
import com.zt 1.0

// The "Espresso" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionEspressoSettings
    title: qsTr("Espresso") + tr.bind
    saveDiscardVisible: false
}
