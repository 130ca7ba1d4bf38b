import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Multicup Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMulticupSettingsView
    title: qsTr("Multicup Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
