import QtQuick 2.15
import com.zt 1.0

// The "Executive" menu level: the Executive system's pages, open while the protocol is Executive and no QR-code
// mode is on.
MenuNode {
    readonly property var configuration: typeof configurationManager !== "undefined" && configurationManager !== null
                                         && configurationManager.hasConfiguration ? configurationManager.configuration
                                                                                  : null
    readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
    readonly property var generalSettings: configuration ? configuration.generalSettings : null

    objectName: "executiveMenu"
    action: MenuItem.PaymentExecutiveMenu
    title: qsTr("Executive") + tr.bind
    subtitle: qsTr("Executive system") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: paymentSettings !== null && generalSettings !== null
                           && paymentSettings.protocol === Payment.GeneralProtocolExe
                           && generalSettings.qrcodeMode === GeneralSettings.QRCodeOff
    onAvailabilityErrorTriggered: guiManager.displayToast(qsTr("Executive protocol is disabled") + tr.bind)
}
