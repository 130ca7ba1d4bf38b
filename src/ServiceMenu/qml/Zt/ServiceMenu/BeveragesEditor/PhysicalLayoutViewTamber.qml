import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Physical Layout" page of the Tamber model, placed by the default definition.
BaseView {
    action: MenuItem.ActionDrinkSettingsPhysicalLayoutItem
    title: qsTr("Physical Layout") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
