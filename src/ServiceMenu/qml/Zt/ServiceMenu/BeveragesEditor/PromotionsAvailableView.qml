import QtQuick 2.15
import com.zt 1.0

// The "Available promotions" page of the technician menu, placed by the definitions.
BasePromotionsView {
    action: MenuItem.ActionPromotionsAvailableMenu
    title: qsTr("Available promotions") + tr.bind
    subtitle: qsTr("Displayed and usable") + tr.bind
    description: qsTr("Valid promotions displayed or displayable with current configuration settings") + tr.bind
    filterRole: -1
}
