import QtQuick 2.15
import com.zt 1.0

// The technician menu's first page: the information the menu opens on.
MenuPage {
    action: MenuItem.ActionRoot
    title: qsTr("Information") + tr.bind
    saveDiscardVisible: false
}
