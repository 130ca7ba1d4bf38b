import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The week of price time bands: the price list in force changes at the states of each day's graph.
ConfigurationView {
    id: root

    readonly property bool qrCodeOff: generalSettings !== null && generalSettings.qrcodeMode === GeneralSettings.QRCodeOff

    objectName: "paymentTimeBands"
    action: MenuItem.ActionPaymentTimeBands
    title: qsTr("Prices Timeband management") + tr.bind
    subtitle: qsTr("Pricelist changes basing on time period") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_clock.png"
    availabilityCondition: hasConfiguration && qrCodeOff

    content: TechnicalPageContent {
        id: page

        readonly property alias graph: graph
        readonly property alias view: view

        modified: !graph.isInitialState

        onSave: view.save()
        onDiscard: view.discard()

        Column {
            width: parent.width
            spacing: root.vSpacing

            TimeBandView {
                id: view

                objectName: "timeBandView"
                width: parent.width
                graph: graph
            }
            PriceTimeBandGraph {
                id: graph

                objectName: "priceTimeBandGraph"
                width: parent.width
                height: 400
                connectionsColor: "blue"
            }
        }
    }
}
