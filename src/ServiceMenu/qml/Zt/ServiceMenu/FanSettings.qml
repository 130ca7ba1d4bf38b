import QtQuick 2.15
import com.zt 1.0

// The "Fan" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionFanSettings
    title: qsTr("Fan") + tr.bind
    saveDiscardVisible: false
}
