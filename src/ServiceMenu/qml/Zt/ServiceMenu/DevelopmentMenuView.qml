import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Development" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDevelopment
    title: qsTr("Development") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
