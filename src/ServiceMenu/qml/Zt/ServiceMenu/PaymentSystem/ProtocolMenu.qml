import QtQuick 2.15
import com.zt 1.0

// The "Protocol" menu level: the general payment settings and the pages of each protocol's peripherals.
MenuNode {
    objectName: "protocolMenu"
    action: MenuItem.PaymentProtocolMenu
    title: qsTr("Protocol") + tr.bind
    subtitle: qsTr("Payment protocol and peripherals") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
}
