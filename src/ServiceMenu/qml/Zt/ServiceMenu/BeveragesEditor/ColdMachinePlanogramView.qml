import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cold Products Planogram" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionColdProductsId
    title: qsTr("Cold Products Planogram") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
