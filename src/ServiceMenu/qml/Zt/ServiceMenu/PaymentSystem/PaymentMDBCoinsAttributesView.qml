import QtQuick 2.15
import com.zt 1.0
import "../Components"

// One attribute of the changer's coins, chosen by coinAttribute: accepted (0), accepted in exact change (1),
// returned (2, only for coins the changer routes to a tube), or the value of each vend token (3, a price in
// minor units shown with the payment's decimals). A change goes into the token at once; Save stores the tokens,
// Discard reloads them from the stored settings.
MdbPaymentView {
    id: root

    property int coinAttribute: 0
    readonly property var attributeTitles: [qsTr("Accepted") + tr.bind, qsTr("Accepted exact change") + tr.bind,
                                            qsTr("Returned") + tr.bind, qsTr("Vend token value") + tr.bind]

    objectName: "paymentMdbCoinsAttributes"
    action: MenuItem.ActionCoinSettingsAccepted
    title: attributeTitles[coinAttribute >= 0 && coinAttribute < attributeTitles.length ? coinAttribute : 0]

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.paymentSettings
            readonly property bool vendTokens: root.coinAttribute === 3
            readonly property int decimals: root.paymentObject ? root.paymentObject.decimals : 0
            property var tokens: []
            // The rows whose value differs from the one they were shown with.
            property int changedRows: 0

            function init() {
                tokens = []
                if (settings) {
                    var list = vendTokens ? settings.displayedVendTokens : settings.displayedCoins
                    var copy = []
                    for (var i = 0; i < list.length; ++i)
                        copy.push(list[i])
                    tokens = copy
                }
                countChanges()
            }

            function countChanges() {
                var count = 0
                for (var i = 0; i < rows.count; ++i) {
                    var row = rows.itemAt(i)
                    if (row && row.changed)
                        ++count
                }
                changedRows = count
            }

            function flagOf(token) {
                if (root.coinAttribute === 1)
                    return token.acceptedExactChange
                if (root.coinAttribute === 2)
                    return token.changeEnabled
                return token.accepted
            }

            function setFlag(token, on) {
                if (root.coinAttribute === 1)
                    token.acceptedExactChange = on
                else if (root.coinAttribute === 2)
                    token.changeEnabled = on
                else
                    token.accepted = on
            }

            function coinLabel(token) {
                if (!token.isVendToken)
                    return qsTr("Coin value: ") + token.value + tr.bind
                if (token.value === 0)
                    return qsTr("Free Vend token") + tr.bind
                return qsTr("Vend Token value: ") + token.value + tr.bind
            }

            objectName: "coinsAttributesBody"
            modified: changedRows > 0
            onPageShown: {
                init()
                if (root.coinAttribute === 2 && root.paymentObject && root.paymentObject.changeGiverHasAlternativePayout
                        && !root.paymentObject.simulationEnabled)
                    root.toast(qsTr("Currently connected change giver uses Alternative Payout method, so settings on this page will not affect its behaviour") + tr.bind)
            }
            onPageCompleted: init()
            onSave: {
                // A refused store keeps the rows as edited for another try or a Discard.
                if (settings && root.savePayment())
                    init()
            }
            onDiscard: {
                if (!settings)
                    return
                settings.loadAndSyncMdbCoinsSettings()
                init()
                root.discardToast(true)
            }

            Connections {
                target: page.settings
                // The tokens are read again after the settings reloaded them (a save, a discard, the changer).
                function onCoinsChanged() { page.init() }
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Repeater {
                    id: rows

                    model: page.tokens

                    delegate: Item {
                        id: entry

                        readonly property var token: modelData
                        readonly property bool changed: page.vendTokens ? price.modified : flag.modified
                        // The token's value as this row last wrote it: a token announces no change of its value.
                        property int tokenValue: 0

                        width: parent ? parent.width : 0
                        height: page.vendTokens ? price.height : flag.height
                        onChangedChanged: page.countChanges()

                        TechnicalCheckBoxRow {
                            id: flag

                            objectName: "coinRow" + index
                            width: parent.width
                            visible: !page.vendTokens
                            enabled: root.coinAttribute !== 2 || entry.token.routable
                            label: page.coinLabel(entry.token)
                            description: qsTr("Enable or disable coin with value : ") + entry.token.value + tr.bind
                            onCheckedChangedByUser: page.setFlag(entry.token, checked)
                            Component.onCompleted: {
                                initialValue = page.flagOf(entry.token)
                                reset()
                            }
                        }

                        TechnicalPickerWithKeypadRow {
                            id: price

                            objectName: "vendTokenRow" + index
                            width: parent.width
                            visible: page.vendTokens
                            label: (entry.tokenValue === 0 ? qsTr("Free Vend Token line : ")
                                                           : qsTr("Vend Token line : ")) + entry.token.line + tr.bind
                            decimalPoint: page.decimals
                            stepValue: Math.pow(10, -page.decimals)
                            min: 0
                            max: page.settings ? root.shownMoney(page.settings.maximumPrice, page.decimals) : 0
                            onValueChangedByUser: {
                                entry.tokenValue = root.storedMoney(value, page.decimals)
                                entry.token.value = entry.tokenValue
                            }
                            Component.onCompleted: {
                                entry.tokenValue = entry.token.value
                                initialValue = root.shownMoney(entry.token.value, page.decimals)
                                reset()
                            }
                        }
                    }
                }
            }
        }
    }
}
