import QtQuick 2.15
import com.zt 1.0

// The "Available Special Products" page of the technician menu, placed by the definitions.
BaseSpecialProductsView {
    action: MenuItem.ActionSettingsSpecialProductsAvailableItem
    title: qsTr("Available Special Products") + tr.bind
    subtitle: qsTr("Displayed and usable") + tr.bind
    description: qsTr("Valid Special Products displayed or displayable with current configuration settings") + tr.bind
    filterRole: -1
}
