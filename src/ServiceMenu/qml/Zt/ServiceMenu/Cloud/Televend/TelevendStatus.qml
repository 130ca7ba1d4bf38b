import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The "Televend Status" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTelevendStatus
    title: qsTr("Televend Status") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
