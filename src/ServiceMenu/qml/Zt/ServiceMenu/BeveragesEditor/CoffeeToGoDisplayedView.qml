import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Displayed Coffee To Go" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionSettingsCoffeeToGoDisplayedItem
    title: qsTr("Displayed Coffee To Go") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
