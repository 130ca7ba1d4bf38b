import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Selection Mode" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSelectionModeSetup
    title: qsTr("Selection Mode") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
