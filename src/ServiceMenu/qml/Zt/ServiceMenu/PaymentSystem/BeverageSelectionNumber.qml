import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Selection Numbers" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionBeverageSelectionNumber
    title: qsTr("Selection Numbers") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
