import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Display" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDisplayParameters
    title: qsTr("Display") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
