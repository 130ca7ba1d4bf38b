import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Special Products" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSettingsSpecialProductsAvailableItem
    title: qsTr("Available Special Products") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
