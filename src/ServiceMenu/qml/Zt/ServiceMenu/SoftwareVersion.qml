import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Software Version" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSoftwareVersion
    title: qsTr("Software Version") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
