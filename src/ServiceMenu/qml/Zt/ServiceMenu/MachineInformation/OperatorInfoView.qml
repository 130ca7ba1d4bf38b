import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Operator Information" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionOperatorInfo
    title: qsTr("Operator Information") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
