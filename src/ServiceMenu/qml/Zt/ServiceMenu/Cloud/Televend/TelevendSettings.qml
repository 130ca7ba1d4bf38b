import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The "Televend Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTelevendSettings
    title: qsTr("Televend Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
