import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Hot Water Kit" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionHotWaterKitView
    title: qsTr("Hot Water Kit") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
