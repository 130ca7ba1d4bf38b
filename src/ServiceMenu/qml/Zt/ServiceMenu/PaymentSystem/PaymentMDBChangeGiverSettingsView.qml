import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The MDB coin changer: overpay, the credit and change limits (whole units of the configuration's decimal point),
// the alternative payout, and on the simulated payment line a switch that stops the simulated changer's answers
// (unchecked) or restores them (checked); the switch shows whether the changer answers and is not saved.
MdbPaymentView {
    id: root

    readonly property var changer: typeof changeGiverDevice !== "undefined" ? changeGiverDevice : null
    readonly property bool simulatorSwitchShown: paymentObject !== null && paymentObject.simulationEnabled
                                                 && !(typeof isDesktopCustomerApp !== "undefined" && isDesktopCustomerApp)

    objectName: "paymentMdbChangeGiver"
    action: MenuItem.ActionChangeGiverSettings
    title: qsTr("Coin mechanism") + tr.bind
    subtitle: qsTr("MDB coin mechanism settings") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.paymentSettings
            readonly property int decimalPoint: settings ? settings.decimalPoint : 0
            readonly property var overpayEntries: [qsTr("ON - Overpay credit cleared") + tr.bind,
                                                   qsTr("OFF - Overpay credit kept") + tr.bind]

            function init() {
                if (!settings)
                    return
                overpay.initialValue = overpayEntries[settings.overpayEnabled ? 0 : 1]
                overpayTimeout.initialValue = settings.overpayTimeOut
                maximumCredit.initialValue = root.shownMoney(settings.maximumCashCredit, decimalPoint)
                maximumChange.initialValue = root.shownMoney(settings.maximumChange, decimalPoint)
                alternativePayout.initialValue = settings.alternativePayout
                for (var control of [overpay, overpayTimeout, maximumCredit, maximumChange, alternativePayout])
                    control.reset()
            }

            function saveAll() {
                var stored = root.storePayment({
                    "overpayEnabled": overpay.currentIndex === 0,
                    "overpayTimeOut": overpayTimeout.value,
                    "maximumCashCredit": root.storedMoney(maximumCredit.value, decimalPoint),
                    "maximumChange": root.storedMoney(maximumChange.value, decimalPoint),
                    "alternativePayout": alternativePayout.checked
                })
                if (stored)
                    init()
            }

            objectName: "changeGiverBody"
            modified: overpay.modified || overpayTimeout.modified || maximumCredit.modified || maximumChange.modified
                      || alternativePayout.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (settings)
                    saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: overpay

                    objectName: "overpayEnabled"
                    width: parent.width
                    label: qsTr("Overpay enable") + tr.bind
                    dialogTitle: qsTr("Enable or disable overpay") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.overpayEntries
                    // Room for the longest entry.
                    controlWidth: width * 0.6
                    comboPixelSize: Math.round(labelPixelSize * 0.85)
                }

                TechnicalPickerWithKeypadRow {
                    id: overpayTimeout

                    objectName: "overpayTimeout"
                    width: parent.width
                    label: qsTr("Overpay timeout (s)") + tr.bind
                    description: qsTr("Set overpay timeout in secondes") + tr.bind
                    min: 1
                    max: 600
                }

                TechnicalPickerWithKeypadRow {
                    id: maximumCredit

                    objectName: "maximumCashCredit"
                    width: parent.width
                    label: qsTr("Maximum credit") + tr.bind
                    description: qsTr("Set maximum cash credit") + tr.bind
                    min: 0
                    max: 665
                }

                TechnicalPickerWithKeypadRow {
                    id: maximumChange

                    objectName: "maximumChange"
                    width: parent.width
                    label: qsTr("Maximum change") + tr.bind
                    description: qsTr("Set maximum change returned by change giver") + tr.bind
                    min: 0
                    max: 665
                }

                TechnicalCheckBoxRow {
                    id: alternativePayout

                    objectName: "alternativePayout"
                    width: parent.width
                    label: qsTr("Alternative Payout") + tr.bind
                    description: qsTr("Enable or disable Alternative Payout") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: simulator

                    objectName: "changeGiverSimulator"
                    width: parent.width
                    visible: root.simulatorSwitchShown
                    label: qsTr("Connect change giver device simulator") + tr.bind
                    description: qsTr("Connect or disconnect change giver device simulator") + tr.bind
                    // Not a setting: it follows the changer and never makes the page modified.
                    initialValue: root.changer !== null && root.changer.operational
                    checked: initialValue
                    // The simulator stops answering for the given time, 0 for good: 1 ms restores it at once.
                    onCheckedChangedByUser: {
                        root.paymentObject.debug_changeGiverCommTimeout(checked ? 1 : 0)
                        reset()
                    }
                }
            }
        }
    }
}
