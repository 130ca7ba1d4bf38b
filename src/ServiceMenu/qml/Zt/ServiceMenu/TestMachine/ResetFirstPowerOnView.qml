import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Reset First Power On" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionResetToFirstOn
    title: qsTr("Reset First Power On") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
