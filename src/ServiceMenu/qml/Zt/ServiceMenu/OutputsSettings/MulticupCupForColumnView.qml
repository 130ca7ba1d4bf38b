import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cups For Columns" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionMulticupCupForColumnView
    title: qsTr("Cups For Columns") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
