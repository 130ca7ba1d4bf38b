import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Cleaning Warnings" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCleaningWarningSettings
    title: qsTr("Cleaning Warnings") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
