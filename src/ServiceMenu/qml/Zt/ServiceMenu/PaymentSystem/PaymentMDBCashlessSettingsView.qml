import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The MDB cashless readers. The advanced rows show while "Show advanced options" is checked, the second reader's
// rows while "Cashless Device 2" is; hidden rows keep their values, which Save stores unchanged. The always-idle
// like mode and the remote selection of one reader exclude each other: the second one checked is refused. The check
// boxes leave their labels the row's width.
MdbPaymentView {
    id: root

    objectName: "paymentMdbCashless"
    action: MenuItem.ActionCashlessSettings
    title: qsTr("Cashless mechanism") + tr.bind
    subtitle: qsTr("MDB cashless mechanism settings") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.paymentSettings
            readonly property int decimalPoint: settings ? settings.decimalPoint : 0
            readonly property bool advanced: showAdvanced.checked
            readonly property bool secondDevice: secondReader.checked
            // Each edit row with the setting it holds; money rows are stored in minor units.
            readonly property var checkRows: [
                [privacy, "cashlessPrivate"], [undefinedCredit, "cashlessAcceptUndefCredit"],
                [cashSaleManagement, "cashlessSaleManagement"], [revalue, "cashlessRevalue"],
                [secondReader, "cashlessSecondDevice"], [gateway, "auditDeviceEnabled"],
                [alwaysIdle1, "cashless1AlwaysIdle"], [alwaysIdle2, "cashless2AlwaysIdle"],
                [likeMode1, "cashless1FakeAlwaysIdle"], [likeMode2, "cashless2FakeAlwaysIdle"],
                [remote1, "cashless1RemoteSelection"], [remote2, "cashless2RemoteSelection"],
                [closeOnDenied1, "cashless1CloseSessionOnVendDenied"],
                [closeOnDenied2, "cashless2CloseSessionOnVendDenied"]]
            readonly property var numberRows: [[cashSale, "cashlessSale"], [firstPriceList, "cashlessFirstPriceId"],
                                               [displayRows, "numOfDisplayRows"], [minimumDelay, "cashlessMinMsgDelay"]]
            readonly property var rowsModified: {
                var rows = checkRows.concat(numberRows)
                for (var i = 0; i < rows.length; ++i) {
                    if (rows[i][0].modified)
                        return true
                }
                return maximumCredit.modified
            }

            function init() {
                if (!settings)
                    return
                for (var i = 0; i < checkRows.length; ++i)
                    checkRows[i][0].initialValue = settings[checkRows[i][1]]
                for (var j = 0; j < numberRows.length; ++j)
                    numberRows[j][0].initialValue = settings[numberRows[j][1]]
                maximumCredit.initialValue = root.shownMoney(settings.maximumCashlessCredit, decimalPoint)
                var rows = checkRows.concat(numberRows)
                for (var k = 0; k < rows.length; ++k)
                    rows[k][0].reset()
                maximumCredit.reset()
            }

            function saveAll() {
                var values = {}
                for (var i = 0; i < checkRows.length; ++i)
                    values[checkRows[i][1]] = checkRows[i][0].checked
                for (var j = 0; j < numberRows.length; ++j)
                    values[numberRows[j][1]] = numberRows[j][0].value
                values.maximumCashlessCredit = root.storedMoney(maximumCredit.value, decimalPoint)
                if (root.storePayment(values))
                    init()
            }

            // A mode checked while the other one of its reader is: checked off again, with the reason.
            function refuse(row, other, text) {
                if (row.checked && other.checked) {
                    row.checked = false
                    root.toast(text)
                }
            }

            objectName: "cashlessBody"
            modified: rowsModified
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

                TechnicalCheckBoxRow {
                    id: showAdvanced

                    objectName: "cashlessShowAdvanced"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Show advanced options") + tr.bind
                    description: qsTr("Show advanced options in the current page") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: privacy

                    objectName: "cashlessPrivate"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Cashless Private") + tr.bind
                    description: qsTr("Enable or disable cashless privacy") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: undefinedCredit

                    objectName: "cashlessAcceptUndefCredit"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Accept undefined credit") + tr.bind
                    description: qsTr("Enable or disable cashless credit acceptance") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: cashSaleManagement

                    objectName: "cashlessSaleManagement"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Enable cash sale") + tr.bind
                    description: qsTr("Enable or disable Cash Sale Management") + tr.bind
                }

                TechnicalPickerWithKeypadRow {
                    id: cashSale

                    objectName: "cashlessSale"
                    width: parent.width
                    enabled: cashSaleManagement.checked
                    label: qsTr("Cash Sale") + tr.bind
                    min: 0
                    max: 2
                }

                TechnicalCheckBoxRow {
                    id: revalue

                    objectName: "cashlessRevalue"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Revalue") + tr.bind
                    description: qsTr("Enable or disable Revalue") + tr.bind
                }

                TechnicalPickerWithKeypadRow {
                    id: firstPriceList

                    objectName: "cashlessFirstPriceId"
                    width: parent.width
                    label: qsTr("First Price List ID") + tr.bind
                    min: 0
                    max: 1
                }

                TechnicalPickerWithKeypadRow {
                    id: maximumCredit

                    objectName: "maximumCashlessCredit"
                    width: parent.width
                    label: qsTr("Maximum credit") + tr.bind
                    min: 0
                    max: 665
                }

                TechnicalPickerWithKeypadRow {
                    id: displayRows

                    objectName: "numOfDisplayRows"
                    width: parent.width
                    label: qsTr("Information from device: \"rows on display\"") + tr.bind
                    description: qsTr("Parameter known also as \"MDB Message number\" on old machines") + tr.bind
                    min: 0
                    max: 2
                }

                TechnicalPickerWithKeypadRow {
                    id: minimumDelay

                    objectName: "cashlessMinMsgDelay"
                    width: parent.width
                    label: qsTr("Minimum delay") + tr.bind
                    description: qsTr("Minimum delay between MDB messages") + tr.bind
                    unitText: qsTr("ms") + tr.bind
                    min: 0
                    max: 50
                }

                TechnicalCheckBoxRow {
                    id: secondReader

                    objectName: "cashlessSecondDevice"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Cashless Device 2") + tr.bind
                    description: qsTr("Enable or disable Enable Cashless Device 2") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: gateway

                    objectName: "auditDeviceEnabled"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Communication Gateway") + tr.bind
                    description: qsTr("Enable or disable communication gateway") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: alwaysIdle1

                    objectName: "cashless1AlwaysIdle"
                    width: parent.width
                    controlWidth: 80
                    label: qsTr("Always Idle on Cashless 1") + tr.bind
                    description: qsTr("Enable or disable Always Idle on Cashless 1") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: alwaysIdle2

                    objectName: "cashless2AlwaysIdle"
                    width: parent.width
                    controlWidth: 80
                    visible: page.secondDevice
                    label: qsTr("Always Idle on Cashless 2") + tr.bind
                    description: qsTr("Enable or disable Always Idle on Cashless 2") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: likeMode1

                    objectName: "cashless1FakeAlwaysIdle"
                    width: parent.width
                    controlWidth: 80
                    visible: page.advanced
                    label: qsTr("Always Idle Like Mode on Cashless 1") + tr.bind
                    description: qsTr("Enable or disable Always Idle Like Mode on Cashless 1") + tr.bind
                    onCheckedChangedByUser: page.refuse(likeMode1, remote1,
                        qsTr("Disable Remote Selection on Cashless 1 before enabling Always Idle Like Mode on Cashless 1") + tr.bind)
                }

                TechnicalCheckBoxRow {
                    id: likeMode2

                    objectName: "cashless2FakeAlwaysIdle"
                    width: parent.width
                    controlWidth: 80
                    visible: page.advanced && page.secondDevice
                    label: qsTr("Always Idle Like Mode on Cashless 2") + tr.bind
                    description: qsTr("Enable or disable Always Idle Like Mode on Cashless 2") + tr.bind
                    onCheckedChangedByUser: page.refuse(likeMode2, remote2,
                        qsTr("Disable Remote Selection on Cashless 2 before enabling Always Idle Like Mode on Cashless 2") + tr.bind)
                }

                TechnicalCheckBoxRow {
                    id: remote1

                    objectName: "cashless1RemoteSelection"
                    width: parent.width
                    controlWidth: 80
                    visible: page.advanced
                    label: qsTr("Remote Selection on Cashless 1") + tr.bind
                    description: qsTr("Enable or disable Remote Selection on Cashless 1") + tr.bind
                    onCheckedChangedByUser: page.refuse(remote1, likeMode1,
                        qsTr("Disable Always Idle Like Mode on Cashless 1 before enabling Remote Selection on Cashless 1") + tr.bind)
                }

                TechnicalCheckBoxRow {
                    id: remote2

                    objectName: "cashless2RemoteSelection"
                    width: parent.width
                    controlWidth: 80
                    visible: page.advanced && page.secondDevice
                    label: qsTr("Remote Selection on Cashless 2") + tr.bind
                    description: qsTr("Enable or disable Remote Selection on Cashless 2") + tr.bind
                    onCheckedChangedByUser: page.refuse(remote2, likeMode2,
                        qsTr("Disable Always Idle Like Mode on Cashless 2 before enabling Remote Selection on Cashless 2") + tr.bind)
                }

                TechnicalCheckBoxRow {
                    id: closeOnDenied1

                    objectName: "cashless1CloseSessionOnVendDenied"
                    width: parent.width
                    controlWidth: 80
                    visible: page.advanced
                    label: qsTr("Close session on VEND DENIED for Cashless 1") + tr.bind
                    description: qsTr("Enable or disable close session on VEND DENIED for cashless 1") + tr.bind
                }

                TechnicalCheckBoxRow {
                    id: closeOnDenied2

                    objectName: "cashless2CloseSessionOnVendDenied"
                    width: parent.width
                    controlWidth: 80
                    visible: page.advanced && page.secondDevice
                    label: qsTr("Close session on VEND DENIED for Cashless 2") + tr.bind
                    description: qsTr("Enable or disable close session on VEND DENIED for cashless 2") + tr.bind
                }
            }
        }
    }
}
