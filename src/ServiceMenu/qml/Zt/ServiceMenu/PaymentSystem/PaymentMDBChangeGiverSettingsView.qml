import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Change Giver" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionChangeGiverSettings
    title: qsTr("Change Giver") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
