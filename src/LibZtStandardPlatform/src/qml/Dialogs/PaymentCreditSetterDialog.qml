import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The desktop customer application's credit: 20 cents more or less on the simulated payment.
ZTDialogBase {
    id: root

    readonly property int step: 20

    // Above the machine-state dialogs: a device cut off puts the machine out of service, and the panel brings it back.
    modalityLevel: ModalItem.High
    showTitleBar: false
    canBeClosed: true
    width: window.appLayout ? window.appLayout.dialogsWidth : 600
    height: window.appLayout ? window.appLayout.paymentDevicesSimulatorDialogHeight / 2 : 400

    Row {
        anchors.centerIn: parent
        spacing: 40

        ZTButton {
            objectName: "decreaseCreditButton"
            width: 250
            // A long text takes a smaller size rather than losing its end.
            label.fontSizeMode: Text.HorizontalFit
            label.minimumPixelSize: Math.max(10, Math.round(pixelSize * 0.6))
            text: qsTr("Decrease credit (-20ct)") + tr.bind
            onClicked: {
                if (payment.debug_decreaseCredit(root.step))
                    guiManager.displayToast(qsTr("Decrease credit (value %1)").arg(root.step) + tr.bind)
                else
                    guiManager.displayToast(qsTr("Decrease credit of value %1 failed").arg(root.step) + tr.bind)
            }
        }

        ZTButton {
            objectName: "increaseCreditButton"
            width: 250
            // A long text takes a smaller size rather than losing its end.
            label.fontSizeMode: Text.HorizontalFit
            label.minimumPixelSize: Math.max(10, Math.round(pixelSize * 0.6))
            text: qsTr("Increase credit (+20ct)") + tr.bind
            onClicked: {
                if (payment.debug_insertCoinWithValue(root.step))
                    guiManager.displayToast(qsTr("Inserted credit (value %1)").arg(root.step) + tr.bind)
                else
                    guiManager.displayToast(qsTr("Coin of value %1 rejected").arg(root.step) + tr.bind)
            }
        }
    }
}
