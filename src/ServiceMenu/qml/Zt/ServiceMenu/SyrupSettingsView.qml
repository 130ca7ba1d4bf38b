import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Syrups" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSyrupSettings
    title: qsTr("Syrups") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
