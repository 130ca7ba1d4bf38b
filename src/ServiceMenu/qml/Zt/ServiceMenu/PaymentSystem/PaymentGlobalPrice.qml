import QtQuick 2.15
import com.zt 1.0

// The "Global Price" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionGlobalPrice
    title: qsTr("Global Price") + tr.bind
    saveDiscardVisible: false
}
