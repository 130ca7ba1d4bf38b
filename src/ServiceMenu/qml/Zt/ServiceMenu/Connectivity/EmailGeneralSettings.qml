import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "E-mail Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEmailGeneralSettings
    title: qsTr("E-mail Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
