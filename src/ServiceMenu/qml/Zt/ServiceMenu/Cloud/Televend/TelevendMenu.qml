import QtQuick 2.15
import com.zt 1.0

// The integrated connectivity box's menu level; hidden while the bridge publishes no Televend object.
MenuNode {
    readonly property QtObject televend: typeof Televend !== "undefined" && Televend ? Televend : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration

    action: MenuItem.ActionTelevendMenu
    title: qsTr("Integrated connectivity box") + tr.bind
    subtitle: qsTr("ICB settings and status") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    isRootItem: true
    hidden: televend === null
    availabilityCondition: hasConfiguration && televend !== null
}
