import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Currency" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCurrencySelection
    title: qsTr("Currency") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
