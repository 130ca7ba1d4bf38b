import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Promotions" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPromotionsAvailableMenu
    title: qsTr("Available Promotions") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
