import QtQuick 2.15
import com.zt 1.0
import "../Components"

// What each cashless reader reads of the key inserted: its credit, user group, price list, id and free-vend flag.
// The readers read keys while the page shows (their inhibition is lifted) and are inhibited again when it hides.
MdbPaymentView {
    id: root

    objectName: "paymentMdbCashlessKeys"
    action: MenuItem.ActionCashlessKeyVerification
    title: qsTr("Cashless keys verification") + tr.bind
    subtitle: qsTr("MDB cashless mechanism keys credit, user group, price list") + tr.bind
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var readers: [typeof cashless1 !== "undefined" ? cashless1 : null,
                                            typeof cashless2 !== "undefined" ? cashless2 : null]
            readonly property var readerNames: [qsTr("Cashless 1") + tr.bind, qsTr("Cashless 2") + tr.bind]

            function inhibitReaders(inhibited) {
                for (var i = 0; i < readers.length; ++i) {
                    if (readers[i])
                        readers[i].isInhibited = inhibited
                }
            }

            function status(reader) {
                if (!reader || !reader.configEnabled)
                    return qsTr("    Disabled") + tr.bind
                if (!reader.operational)
                    return qsTr("    Not operational") + tr.bind
                if (!reader.isCashlessSessionStarted)
                    return qsTr("    Please insert a key to view detailed information") + tr.bind
                var decimals = root.paymentObject ? root.paymentObject.decimals : 0
                var credit = reader.credit(decimals) / Math.pow(10, decimals)
                return qsTr("    Credit = %1    UserGroup = %2    PriceList = %3    KeyId = %4    Free Vend = %5")
                        .arg(credit.toFixed(decimals)).arg(reader.userGroup() + 1).arg(reader.priceListNumber() + 1)
                        .arg(reader.keyId).arg(String(reader.isFreeVendCard())) + tr.bind
            }

            objectName: "cashlessKeysBody"
            onPageShown: inhibitReaders(false)
            onPageHidden: inhibitReaders(true)
            onPageCompleted: {
                if (visible)
                    inhibitReaders(false)
            }
            onPageDestruction: inhibitReaders(true)

            Column {
                width: parent.width
                spacing: root.vSpacing

                Repeater {
                    model: page.readers.length

                    delegate: Column {
                        id: line

                        readonly property var reader: page.readers[index]
                        // The credit, user group and price list have no signal of their own: the line is read again
                        // on each credit change, besides the reader's own properties it binds.
                        property int revision: 0

                        width: parent ? parent.width : 0
                        spacing: 2

                        Connections {
                            target: line.reader
                            function onCreditChanged() { ++line.revision }
                        }

                        Text {
                            objectName: "cashlessReaderName" + index
                            width: parent.width
                            text: page.readerNames[index]
                            color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                            font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                            font.bold: true
                        }

                        Text {
                            objectName: "cashlessKeyStatus" + index
                            width: parent.width
                            text: line.revision >= 0 ? page.status(line.reader) : ""
                            color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                            font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
