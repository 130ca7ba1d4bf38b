import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Displayed Promotions" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPromotionsDisplayedMenu
    title: qsTr("Displayed Promotions") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
