import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Maintenance Done" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionNextMaintenance
    title: qsTr("Maintenance Done") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
