import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Multicup Cup Types" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMulticupCupTypesView
    title: qsTr("Multicup Cup Types") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
