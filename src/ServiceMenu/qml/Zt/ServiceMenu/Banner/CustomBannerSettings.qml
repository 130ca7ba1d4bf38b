import QtQuick 2.15
import com.zt 1.0

// The "Custom Banner" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCustomBannerSettings
    title: qsTr("Custom Banner") + tr.bind
    saveDiscardVisible: false
}
