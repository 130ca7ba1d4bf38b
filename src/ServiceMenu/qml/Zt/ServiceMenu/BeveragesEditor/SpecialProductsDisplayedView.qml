import QtQuick 2.15
import com.zt 1.0

// The "Displayed Special Products" page of the technician menu, placed by the definitions.
BaseSpecialProductsView {
    action: MenuItem.ActionSettingsSpecialProductsDisplayedItem
    title: qsTr("Displayed Special Products") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Special products displayed on end user screen") + tr.bind
    filterRole: Product.IsDisplayedRole
}
