import QtQuick 2.15
import com.zt 1.0

// The "Languages" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionLanguages
    title: qsTr("Languages") + tr.bind
    saveDiscardVisible: false
}
