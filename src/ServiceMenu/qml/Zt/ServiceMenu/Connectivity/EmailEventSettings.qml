import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Event E-mails" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEmailEventSettings
    title: qsTr("Event E-mails") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
