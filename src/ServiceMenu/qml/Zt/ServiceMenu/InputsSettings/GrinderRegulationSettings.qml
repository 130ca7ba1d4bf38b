import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Grinder Regulation" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionGrindingRegulationSettings
    title: qsTr("Grinder Regulation") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
