import QtQuick 2.15
import com.zt 1.0

// The payment filters of the price pages: payment type, user group, price list and time band, each chosen among
// the payment settings' entries. User group and price list are offered on MDB for the cashless types only, the
// time band with the QR-code payment off; a hidden choice stays on its first entry. A user's choice emits
// filterChanged(), and hasGlobalFilterSelect tells whether a shown choice is on its "all" entry.
Column {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    // The configuration's payment settings, whose lists the choices offer.
    property var paymentSettings: null
    property bool qrCodeMode: false
    property var paymentTypes: []
    property int paymentTypeOffset: 0
    readonly property var userGroups: paymentSettings ? paymentSettings.userGroupModel() : []
    readonly property var priceLists: paymentSettings ? paymentSettings.priceListModel() : []
    readonly property var timeBands: paymentSettings ? paymentSettings.timeBandEnumModel() : []

    readonly property int typeFilterValue: Math.max(0, paymentType.currentIndex) + paymentTypeOffset
    readonly property int userFilterValue: userGroupShown ? Math.max(0, userGroup.currentIndex) + PaymentSettings.USER_GROUP1
                                                          : PaymentSettings.USER_GROUP1
    readonly property int priceListValue: priceListShown ? Math.max(0, priceList.currentIndex) + PaymentSettings.PRICE_LIST1
                                                         : PaymentSettings.PRICE_LIST1
    readonly property int timeFilterValue: timeBandShown
                                           ? Math.max(0, timeBand.currentIndex) + PaymentSettings.TIME_BAND_STANDARD
                                           : PaymentSettings.TIME_BAND_STANDARD
    property bool hasGlobalFilterSelect: false

    readonly property bool mdb: paymentSettings !== null && paymentSettings.protocol === Payment.GeneralProtocolMdb
    readonly property bool userGroupShown: mdb && typeFilterValue !== PaymentSettings.Coin
    readonly property bool priceListShown: userGroupShown
    readonly property bool timeBandShown: !qrCodeMode
    readonly property int shownChoices: 1 + (userGroupShown ? 2 : 0) + (timeBandShown ? 1 : 0)

    signal filterChanged()

    // The payment types of the protocol again, and every choice on its first entry.
    function init() {
        paymentTypes = paymentSettings ? paymentSettings.paymentTypeModel() : []
        paymentTypeOffset = paymentSettings && paymentTypes.length > 0 ? paymentSettings.paymentTypeOffset() : 0
        paymentType.currentIndex = 0
        userGroup.currentIndex = 0
        priceList.currentIndex = 0
        timeBand.currentIndex = 0
        hasGlobalFilterSelect = false
    }

    function chosen() {
        hasGlobalFilterSelect = userFilterValue === PaymentSettings.USER_GROUP_ALL
                || priceListValue === PaymentSettings.PRICE_LIST_ALL || timeFilterValue === PaymentSettings.TIME_BAND_ALL
        filterChanged()
    }

    spacing: 5

    Text {
        id: heading

        property bool showDescription: false

        objectName: "filterHeading"
        width: parent.width
        text: qsTr("Filter") + tr.bind
        font.bold: true
        color: root.technicalStyle ? root.technicalStyle.darkColor1 : "black"
        font.pixelSize: root.technicalStyle ? root.technicalStyle.body1FontPixelSize : 20

        MouseArea {
            anchors.fill: parent
            onClicked: heading.showDescription = !heading.showDescription
        }
    }
    Text {
        objectName: "filterDescription"
        width: parent.width
        visible: heading.showDescription
        text: qsTr("Select module with you want see") + tr.bind
        color: "#606060"
        font.pixelSize: Math.round((root.technicalStyle ? root.technicalStyle.body1FontPixelSize : 20) * 0.7)
        wrapMode: Text.Wrap
    }
    Row {
        id: choices

        readonly property real choiceWidth: (width - spacing * (root.shownChoices - 1)) / root.shownChoices

        width: parent.width
        spacing: 10

        PaymentFilterChoice {
            id: paymentType

            objectName: "paymentTypeFilter"
            width: choices.choiceWidth
            label: qsTr("Payment Type") + tr.bind
            description: qsTr("Select Payment Type") + tr.bind
            dialogTitle: qsTr("Set payment Type filter") + tr.bind
            model: root.paymentTypes
            onChosen: {
                // The cashless choices hidden again go back to their first entries.
                if (!root.userGroupShown) {
                    userGroup.currentIndex = 0
                    priceList.currentIndex = 0
                }
                root.chosen()
            }
        }
        PaymentFilterChoice {
            id: userGroup

            objectName: "userGroupFilter"
            width: choices.choiceWidth
            visible: root.userGroupShown
            label: qsTr("User Group") + tr.bind
            description: qsTr("Select User Group") + tr.bind
            dialogTitle: qsTr("Set User Group filter") + tr.bind
            model: root.userGroups
            onChosen: root.chosen()
        }
        PaymentFilterChoice {
            id: priceList

            objectName: "priceListFilter"
            width: choices.choiceWidth
            visible: root.priceListShown
            label: qsTr("PriceList") + tr.bind
            description: qsTr("Select Price List") + tr.bind
            dialogTitle: qsTr("Set Price List filter") + tr.bind
            model: root.priceLists
            onChosen: root.chosen()
        }
        PaymentFilterChoice {
            id: timeBand

            objectName: "timeBandFilter"
            width: choices.choiceWidth
            visible: root.timeBandShown
            label: qsTr("Time Band") + tr.bind
            description: qsTr("Select Time Band") + tr.bind
            dialogTitle: qsTr("Set Time band filter") + tr.bind
            model: root.timeBands
            onChosen: root.chosen()
        }
    }
}
