import QtQuick 2.15
import com.zt.dialogs 1.0

// The simulated payment peripherals: the payment mode over the sections of the configuration's protocol.
ZTDialogBase {
    id: root

    readonly property string paymentModeText: {
        if (typeof payment === "undefined" || payment === null)
            return qsTr("Error displaying payment mode") + tr.bind
        if (payment.testVend)
            return qsTr("Test Vend") + tr.bind
        if (payment.freeVend)
            return qsTr("Free Vend") + tr.bind
        return qsTr("Credit") + ":" + payment.creditString + tr.bind
    }

    showTitleBar: false
    canBeClosed: true
    width: window.appLayout ? window.appLayout.dialogsWidth : 600
    height: window.appLayout ? window.appLayout.paymentDevicesSimulatorDialogHeight : 800

    Column {
        anchors.fill: parent
        spacing: 20

        Text {
            objectName: "paymentModeText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 30
            text: root.paymentModeText
        }
    }
}
