import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "User Access" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionUserAccess
    title: qsTr("User Access") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
