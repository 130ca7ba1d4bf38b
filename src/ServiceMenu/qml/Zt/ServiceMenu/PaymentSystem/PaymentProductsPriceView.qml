import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Product Prices" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionBeveragePrice
    title: qsTr("Product Prices") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
