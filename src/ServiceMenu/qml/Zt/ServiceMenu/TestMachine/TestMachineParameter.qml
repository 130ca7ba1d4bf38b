import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Test Parameters" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionParameterTest
    title: qsTr("Test Parameters") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
