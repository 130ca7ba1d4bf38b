import QtQuick 2.15
import com.zt 1.0

// The "MDB bills settings" menu level: the bill attribute pages the definition places below it.
MenuNode {
    objectName: "paymentMdbBillsMenu"
    action: MenuItem.PaymentMdbBillsMenu
    title: qsTr("MDB bills settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
}
