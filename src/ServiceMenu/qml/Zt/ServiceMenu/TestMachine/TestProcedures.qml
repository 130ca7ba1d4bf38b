import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Test Procedures" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTestProcedures
    title: qsTr("Test Procedures") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
