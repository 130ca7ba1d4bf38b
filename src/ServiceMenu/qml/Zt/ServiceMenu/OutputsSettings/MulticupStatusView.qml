import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Multicup Status" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMulticupStatusView
    title: qsTr("Multicup Status") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
