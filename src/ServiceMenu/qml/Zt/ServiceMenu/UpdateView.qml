import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Software Update" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSwUpdate
    title: qsTr("Software Update") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
