import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Select Customization" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSelectGuiCustos
    title: qsTr("Select Customization") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
