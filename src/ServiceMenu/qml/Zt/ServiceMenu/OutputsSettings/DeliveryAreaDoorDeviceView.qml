import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Delivery Area Door" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionDeliveryAreaDoorView
    title: qsTr("Delivery Area Door") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
