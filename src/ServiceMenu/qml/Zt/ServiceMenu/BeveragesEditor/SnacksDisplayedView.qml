import QtQuick 2.15
import com.zt 1.0

// The snacks shown to customers.
BaseSnacksView {
    objectName: "snacksDisplayedView"
    action: MenuItem.ActionSettingsSnacksDisplayedItem
    title: qsTr("Displayed snacks") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Snacks displayed on end user screen") + tr.bind
    filterRole: Product.IsDisplayedRole
    filterFixedString: "true"
}
