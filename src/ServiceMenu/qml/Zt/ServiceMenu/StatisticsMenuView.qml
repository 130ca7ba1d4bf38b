import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Statistics" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionStatistics
    title: qsTr("Statistics") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
