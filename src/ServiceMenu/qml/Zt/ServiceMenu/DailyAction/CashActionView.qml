import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cash Action" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCashAction
    title: qsTr("Cash Action") + tr.bind
    subtitle: qsTr("Coins and bills") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
