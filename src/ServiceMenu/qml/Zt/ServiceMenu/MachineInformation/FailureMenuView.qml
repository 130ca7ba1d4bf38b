import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Failures" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionFailures
    title: qsTr("Failures") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
