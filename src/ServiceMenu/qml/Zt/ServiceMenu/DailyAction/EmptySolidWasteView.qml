import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Empty Solid Waste" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSolidWasteEmpty
    title: qsTr("Empty Solid Waste") + tr.bind
    subtitle: qsTr("Empty the waste bucket") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
