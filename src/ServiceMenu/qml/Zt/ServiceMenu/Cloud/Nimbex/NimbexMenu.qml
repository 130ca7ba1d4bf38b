import QtQuick 2.15
import com.zt 1.0

// Nimbex Hub's menu level; hidden while the bridge publishes no Nimbex object.
MenuNode {
    readonly property QtObject nimbex: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    action: MenuItem.ActionNimbexMenu
    title: qsTr("Nimbex Hub") + tr.bind
    subtitle: qsTr("Nimbex Hub cloud info") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    isRootItem: true
    hidden: nimbex === null
    availabilityCondition: hasConfiguration && nimbex !== null
}
