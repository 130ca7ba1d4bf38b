import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Upselling" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionUpsellingAvailable
    title: qsTr("Available Upselling") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
