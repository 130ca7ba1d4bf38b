import QtQuick 2.15
import com.zt 1.0

// The "Class A+" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionClassAPlusSetting
    title: qsTr("Class A+") + tr.bind
    saveDiscardVisible: false
}
