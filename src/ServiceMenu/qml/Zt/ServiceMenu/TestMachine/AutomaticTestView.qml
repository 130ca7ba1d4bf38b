import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Automatic Test" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionAutomaticTest
    title: qsTr("Automatic Test") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
