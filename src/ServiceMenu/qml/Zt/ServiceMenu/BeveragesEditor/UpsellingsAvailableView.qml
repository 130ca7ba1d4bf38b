import QtQuick 2.15
import com.zt 1.0

// The "Available Upselling" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionUpsellingAvailable
    title: qsTr("Available Upselling") + tr.bind
    saveDiscardVisible: false
}
