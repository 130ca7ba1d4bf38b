import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Validator Settings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionValidatorSettings
    title: qsTr("Validator Settings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
