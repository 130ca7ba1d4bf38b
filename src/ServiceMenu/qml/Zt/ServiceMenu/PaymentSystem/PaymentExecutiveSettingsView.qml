import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Executive Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPaymentExecutiveSettings
    title: qsTr("Executive Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
