import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Tea Brewer" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTeaBrewerSettings
    title: qsTr("Tea Brewer") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
