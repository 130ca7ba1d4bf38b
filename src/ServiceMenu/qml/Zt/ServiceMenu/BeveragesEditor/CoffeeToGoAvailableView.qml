import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Available Coffee To Go" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSettingsCoffeeToGoAvailableItem
    title: qsTr("Available Coffee To Go") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
