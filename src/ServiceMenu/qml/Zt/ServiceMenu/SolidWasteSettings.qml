import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Solid Waste" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSolidWasteSettings
    title: qsTr("Solid Waste") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
