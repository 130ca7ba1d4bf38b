import QtQuick 2.15
import com.zt 1.0
import "Components"

// The technician menu's first page: the information the menu opens on.
BaseView {
    action: MenuItem.ActionRoot
    title: qsTr("Information") + tr.bind
    subtitle: qsTr("Machine information and status") + tr.bind
    saveDiscardVisible: false
    content: Component {
        TechnicalPageContent {}
    }
}
