import QtQuick 2.15
import com.zt 1.0

// The "MDB coins settings" menu level: the coin attribute pages and the exact-change page the definition places
// below it.
MenuNode {
    objectName: "paymentMdbCoinsMenu"
    action: MenuItem.PaymentMdbCoinsMenu
    title: qsTr("MDB coins settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
}
