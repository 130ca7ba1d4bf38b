import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Complete Selection" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTestCompleteSel
    title: qsTr("Complete Selection") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
