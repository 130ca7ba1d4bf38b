import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Grinder Regulation Move" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionGrindingRegulationTest
    title: qsTr("Grinder Regulation Move") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
