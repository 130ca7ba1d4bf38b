import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "GUI Packages" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSelectGuiPackages
    title: qsTr("GUI Packages") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
