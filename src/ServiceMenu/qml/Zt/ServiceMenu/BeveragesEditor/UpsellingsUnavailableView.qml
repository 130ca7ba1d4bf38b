import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Unavailable Upselling" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionUpsellingUnavailable
    title: qsTr("Unavailable Upselling") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
