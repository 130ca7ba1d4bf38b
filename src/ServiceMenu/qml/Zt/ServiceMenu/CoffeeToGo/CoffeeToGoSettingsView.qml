import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Coffee To Go Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCoffeeToGoSettings
    title: qsTr("Coffee To Go Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
