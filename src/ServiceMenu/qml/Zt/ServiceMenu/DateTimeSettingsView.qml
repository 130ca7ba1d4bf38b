import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Date And Time" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSetDataTime
    title: qsTr("Date And Time") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
