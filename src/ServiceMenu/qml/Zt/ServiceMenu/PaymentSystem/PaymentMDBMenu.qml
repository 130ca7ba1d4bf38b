import QtQuick 2.15
import com.zt 1.0

// The "MDB" menu level: the coin mechanism, coins, cashless readers and bills pages the definition places below
// it. It opens while the configuration's protocol is MDB and no QR-code mode is chosen.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
    readonly property var generalSettings: configuration ? configuration.generalSettings : null
    readonly property bool mdbProtocol: paymentSettings !== null && paymentSettings.protocol === Payment.GeneralProtocolMdb
                                        && generalSettings !== null
                                        && generalSettings.qrcodeMode === GeneralSettings.QRCodeOff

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

    objectName: "paymentMdbMenu"
    action: MenuItem.PaymentMdbMenu
    title: qsTr("MDB") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: hasConfiguration && mdbProtocol
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else
            guiManager.displayToast(qsTr("MDB protocol is disabled") + tr.bind)
    }
}
