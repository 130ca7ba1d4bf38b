import QtQuick 2.15
import com.zt 1.0

// The "Displayed promotions" page of the technician menu, placed by the definitions.
BasePromotionsView {
    action: MenuItem.ActionPromotionsDisplayedMenu
    title: qsTr("Displayed promotions") + tr.bind
    subtitle: qsTr("Currently used") + tr.bind
    description: qsTr("Promotions displayed on end user screen") + tr.bind
    filterRole: Product.IsDisplayedRole
}
