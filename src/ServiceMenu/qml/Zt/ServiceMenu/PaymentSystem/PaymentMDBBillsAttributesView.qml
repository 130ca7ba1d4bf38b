import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Bill Attributes" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionBillSettingsAccepted
    title: qsTr("Bill Attributes") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
