import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "EVA-DTS E-mails" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEmailEvadtsSettings
    title: qsTr("EVA-DTS E-mails") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
