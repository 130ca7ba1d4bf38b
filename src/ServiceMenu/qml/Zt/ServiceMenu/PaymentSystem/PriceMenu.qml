import QtQuick 2.15
import com.zt 1.0

// The "Price" menu level of the technician menu; the definitions place the price pages below it.
MenuNode {
    objectName: "priceMenu"
    action: MenuItem.PaymentPriceMenu
    title: qsTr("Price") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
}
