import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Installation Date" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionInstallationDate
    title: qsTr("Installation Date") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
