import QtQuick 2.15
import com.zt 1.0
import "../Components"

// One attribute of the bill validator's bills, chosen by billAttribute: accepted (0) or accepted in exact change
// (1). A click goes into the bill at once; Save stores the bills, Discard reloads them from the stored settings.
MdbPaymentView {
    id: root

    property int billAttribute: 0
    readonly property var attributeTitles: [qsTr("Accepted") + tr.bind, qsTr("Accepted exact change") + tr.bind]

    objectName: "paymentMdbBillsAttributes"
    action: MenuItem.ActionBillSettingsAccepted
    title: attributeTitles[billAttribute === 1 ? 1 : 0]

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.paymentSettings
            property var bills: []
            property int changedRows: 0

            function init() {
                bills = []
                if (settings) {
                    var list = settings.displayedBills
                    var copy = []
                    for (var i = 0; i < list.length; ++i)
                        copy.push(list[i])
                    bills = copy
                }
                countChanges()
            }

            function countChanges() {
                var count = 0
                for (var i = 0; i < rows.count; ++i) {
                    if (rows.itemAt(i) && rows.itemAt(i).modified)
                        ++count
                }
                changedRows = count
            }

            objectName: "billsAttributesBody"
            modified: changedRows > 0
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                // A refused store keeps the rows as edited for another try or a Discard.
                if (settings && root.savePayment())
                    init()
            }
            onDiscard: {
                if (!settings)
                    return
                settings.loadAndSyncMdbBillsSettings()
                init()
                root.discardToast(true)
            }

            Connections {
                target: page.settings
                // The bills are read again after the settings reloaded them (a save, a discard, the validator).
                function onBillsChanged() { page.init() }
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Repeater {
                    id: rows

                    model: page.bills

                    delegate: TechnicalCheckBoxRow {
                        readonly property var bill: modelData

                        objectName: "billRow" + index
                        width: parent ? parent.width : 0
                        label: qsTr("Bill value: ") + bill.value + tr.bind
                        description: qsTr("Enable or disable bill with value : ") + bill.value + tr.bind
                        onCheckedChangedByUser: {
                            if (root.billAttribute === 1)
                                bill.acceptedExactChange = checked
                            else
                                bill.accepted = checked
                        }
                        onModifiedChanged: page.countChanges()
                        Component.onCompleted: {
                            initialValue = root.billAttribute === 1 ? bill.acceptedExactChange : bill.accepted
                            reset()
                        }
                    }
                }
            }
        }
    }
}
