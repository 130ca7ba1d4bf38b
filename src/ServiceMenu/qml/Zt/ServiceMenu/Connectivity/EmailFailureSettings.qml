import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Failure E-mails" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEmailFailureSettings
    title: qsTr("Failure E-mails") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
