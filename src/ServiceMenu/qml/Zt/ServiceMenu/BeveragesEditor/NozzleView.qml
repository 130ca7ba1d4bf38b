import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Nozzles" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionNozzleType
    title: qsTr("Nozzles") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
