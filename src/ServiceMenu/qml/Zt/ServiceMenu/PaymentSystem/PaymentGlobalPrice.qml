import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Global Price" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionGlobalPrice
    title: qsTr("Global Price") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
