import QtQuick 2.15
import com.zt 1.0

// The "Global price" menu level of the price menu: it holds the global price page, so that every definition that
// places the level reaches the page.
MenuNode {
    objectName: "paymentGlobalPrice"
    action: MenuItem.ActionGlobalPriceItem
    title: qsTr("Global price") + tr.bind
    subtitle: qsTr("Global price selection") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"

    PaymentGlobalPriceView {}
}
