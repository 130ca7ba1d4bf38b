import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Bill Validator" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionBillValidatorSettings
    title: qsTr("Bill Validator") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
