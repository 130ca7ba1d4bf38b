import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Test Touch Screen" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTestTouchScreen
    title: qsTr("Test Touch Screen") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
