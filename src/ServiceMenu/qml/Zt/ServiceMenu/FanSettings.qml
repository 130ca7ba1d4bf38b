import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Fan" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionFanSettings
    title: qsTr("Fan") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
