import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Free Vend Code" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionPaymentFreeVendCode
    title: qsTr("Free Vend Code") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
