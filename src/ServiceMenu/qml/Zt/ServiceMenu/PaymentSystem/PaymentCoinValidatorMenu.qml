import QtQuick 2.15
import com.zt 1.0

// The "Validator" menu level: the parallel coin validator's pages, open while the protocol is not Executive and no
// QR-code mode is on.
MenuNode {
    readonly property var configuration: typeof configurationManager !== "undefined" && configurationManager !== null
                                         && configurationManager.hasConfiguration ? configurationManager.configuration
                                                                                  : null
    readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
    readonly property var generalSettings: configuration ? configuration.generalSettings : null

    objectName: "paymentCoinValidatorMenu"
    action: MenuItem.PaymentCoinValidatorMenu
    title: qsTr("Validator") + tr.bind
    subtitle: qsTr("Parallel coin validator") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: paymentSettings !== null && generalSettings !== null
                           && paymentSettings.protocol !== Payment.GeneralProtocolExe
                           && generalSettings.qrcodeMode === GeneralSettings.QRCodeOff
    onAvailabilityErrorTriggered: guiManager.displayToast(qsTr("Payment Validator is not active") + tr.bind)
}
