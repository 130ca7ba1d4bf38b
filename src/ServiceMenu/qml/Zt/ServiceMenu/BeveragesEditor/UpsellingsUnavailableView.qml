import QtQuick 2.15
import com.zt 1.0

// The "Unavailable Upselling" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionUpsellingUnavailable
    title: qsTr("Unavailable Upselling") + tr.bind
    saveDiscardVisible: false
}
