import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The "Televend Log" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTelevendLog
    title: qsTr("Televend Log") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
