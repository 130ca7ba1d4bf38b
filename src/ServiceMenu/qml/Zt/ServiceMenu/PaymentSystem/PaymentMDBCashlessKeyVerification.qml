import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cashless Key Verification" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCashlessKeyVerification
    title: qsTr("Cashless Key Verification") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
