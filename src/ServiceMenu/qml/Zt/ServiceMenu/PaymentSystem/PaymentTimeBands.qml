import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Price Time Bands" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPaymentTimeBands
    title: qsTr("Price Time Bands") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
