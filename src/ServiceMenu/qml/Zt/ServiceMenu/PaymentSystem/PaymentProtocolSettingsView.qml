import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Protocol Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPaymentGeneralSettings
    title: qsTr("Protocol Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
