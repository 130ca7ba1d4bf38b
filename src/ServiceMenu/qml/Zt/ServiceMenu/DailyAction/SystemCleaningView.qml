import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cleaning" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCleaning
    title: qsTr("Cleaning") + tr.bind
    subtitle: qsTr("Rinse the machine") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
