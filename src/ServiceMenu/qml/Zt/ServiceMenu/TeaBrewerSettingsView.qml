import QtQuick 2.15
import com.zt 1.0

// The "Tea Brewer" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTeaBrewerSettings
    title: qsTr("Tea Brewer") + tr.bind
    saveDiscardVisible: false
}
