import QtQuick 2.15
import com.zt 1.0

// The "Tavlo" menu level: the mobile-payment link, open in paid vend over an Executive variant other than the
// standard one.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
    readonly property bool paidVend: typeof payment !== "undefined" && payment !== null && payment.paidVend
    readonly property bool executive: paymentSettings !== null
                                      && paymentSettings.protocol === Payment.GeneralProtocolExe
    readonly property bool standardVariant: paymentSettings !== null
                                            && paymentSettings.executiveType === Payment.ExecutiveTypeStandard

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

    objectName: "tavloMenu"
    action: MenuItem.ActionTavloMenu
    title: qsTr("Tavlo") + tr.bind
    subtitle: qsTr("Mobile payment") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: hasConfiguration && paidVend && executive && !standardVariant
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else if (!paidVend)
            guiManager.displayToast(qsTr("Payment module is disabled") + tr.bind)
        else if (!executive)
            guiManager.displayToast(qsTr("Tavlo is only supported by executive protocol") + tr.bind)
        else
            guiManager.displayToast(qsTr("Tavlo is not supported by executive standard variant") + tr.bind)
    }
}
