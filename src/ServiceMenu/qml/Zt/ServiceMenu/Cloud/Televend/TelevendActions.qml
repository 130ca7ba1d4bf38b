import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The "Televend Actions" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTelevendActions
    title: qsTr("Televend Actions") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
