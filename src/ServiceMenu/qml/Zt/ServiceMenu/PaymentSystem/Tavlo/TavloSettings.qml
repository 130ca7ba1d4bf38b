import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The "Tavlo Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTavloSettings
    title: qsTr("Tavlo Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
