import QtQuick 2.15
import com.zt 1.0

// The "Payment System" menu level: protocol, peripherals, Tavlo and prices below it. It opens with a configuration
// on a build whose payment module runs.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property bool moduleEnabled: typeof paymentModuleEnabled !== "undefined" && paymentModuleEnabled === true

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    objectName: "paymentSystemMenu"
    action: MenuItem.ActionPaymentSystem
    title: qsTr("Payment System") + tr.bind
    subtitle: qsTr("Protocol, peripherals and prices") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    availabilityCondition: hasConfiguration && moduleEnabled
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else
            guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
    }
}
