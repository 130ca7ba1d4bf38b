import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Modem" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionModemSettings
    title: qsTr("Modem") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
