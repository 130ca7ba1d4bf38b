import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Coin Attributes" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCoinSettingsAccepted
    title: qsTr("Coin Attributes") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
