import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Validator Line Values" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionValidatorLineValues
    title: qsTr("Validator Line Values") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
