import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cashless" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCashlessSettings
    title: qsTr("Cashless") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
