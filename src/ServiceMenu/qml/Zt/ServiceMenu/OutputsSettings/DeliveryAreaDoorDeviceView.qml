import QtQuick 2.15
import com.zt 1.0

// The "Delivery Area Door" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionDeliveryAreaDoorView
    title: qsTr("Delivery Area Door") + tr.bind
    saveDiscardVisible: false
}
