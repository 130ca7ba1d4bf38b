import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Coffee To Go Rotation" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCoffeeToGoRotationSelection
    title: qsTr("Coffee To Go Rotation") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
