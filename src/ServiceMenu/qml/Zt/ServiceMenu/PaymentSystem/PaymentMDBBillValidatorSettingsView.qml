import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The MDB bill validator: revalue from bills only and the escrow position.
MdbPaymentView {
    id: root

    objectName: "paymentMdbBillValidator"
    action: MenuItem.ActionBillValidatorSettings
    title: qsTr("Bill mechanism") + tr.bind
    subtitle: qsTr("MDB bill mechanism settings") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.paymentSettings

            function init() {
                if (!settings)
                    return
                revalueOnly.initialValue = settings.billRevalueOnly
                escrow.initialValue = settings.billEscrowPosition
                revalueOnly.reset()
                escrow.reset()
            }

            objectName: "billValidatorBody"
            modified: revalueOnly.modified || escrow.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!settings)
                    return
                var stored = root.storePayment({
                    "billRevalueOnly": revalueOnly.checked,
                    "billEscrowPosition": escrow.checked
                })
                if (stored)
                    init()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: revalueOnly

                    objectName: "billRevalueOnly"
                    width: parent.width
                    label: qsTr("Bill revalue only") + tr.bind
                    description: qsTr("Enable or disable revalue from bill only") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: escrow

                    objectName: "billEscrowPosition"
                    width: parent.width
                    label: qsTr("Bill escrow position") + tr.bind
                    description: qsTr("Enable or disable the escrow position") + tr.bind
                }
            }
        }
    }
}
