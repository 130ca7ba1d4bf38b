import QtQuick 2.15
import com.zt 1.0
import ".."
import "../Components"

// The change giver's tubes: their levels and total, the emptying of every tube or of one. While the page is shown
// payment is in manual fill mode, so that inserted coins go into the tubes. It opens with a configuration, in paid
// vend and with an operational change giver; otherwise touching it tells why.
InputOutputSettingsView {
    id: root

    readonly property QtObject paymentHub: typeof payment !== "undefined" ? payment : null
    readonly property QtObject changer: typeof changeGiverDevice !== "undefined" ? changeGiverDevice : null
    readonly property bool paidVend: paymentHub !== null && paymentHub.paidVend
    readonly property bool operational: changer !== null && changer.operational

    objectName: "cashActionView"
    action: MenuItem.ActionCashActionPaymentMenu
    title: qsTr("Cash action") + tr.bind
    subtitle: qsTr("Fill and Empty tubes") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    saveDiscardVisible: false
    extraCondition: paidVend && operational
    extraRefusal: !paidVend ? qsTr("Payment module is disabled") + tr.bind
                            : changer === null ? qsTr("No change giver device is configured") + tr.bind
                                               : qsTr("Change giver device is not operational") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property int labelPixelSize: typeof techStyle !== "undefined" && techStyle
                                                  ? techStyle.body1FontPixelSize : 20
            readonly property color textColor: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1
                                                                                             : "black"
            // Whether this page put payment into manual fill mode.
            property bool filling: false

            function enterFillMode() {
                if (root.changer)
                    root.changer.checkTubesLevel()
                if (root.paymentHub && !filling) {
                    root.paymentHub.enterManualFillMode()
                    filling = true
                }
            }

            function leaveFillMode() {
                if (root.paymentHub && filling)
                    root.paymentHub.leaveManualFillMode()
                filling = false
            }

            objectName: "cashActionBody"
            onPageShown: enterFillMode()
            onPageHidden: leaveFillMode()
            onPageDestruction: leaveFillMode()

            Column {
                width: parent.width
                spacing: 10
                visible: root.operational

                Grid {
                    objectName: "tubeLevels"
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: 2
                    columnSpacing: 30
                    rowSpacing: 6

                    Repeater {
                        model: root.changer ? root.changer.tubesLevelString : []

                        Text {
                            font.pixelSize: page.labelPixelSize
                            color: page.textColor
                            text: modelData
                        }
                    }
                }
                Text {
                    objectName: "tubesTotal"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: page.labelPixelSize
                    font.bold: true
                    color: page.textColor
                    text: root.changer ? root.changer.tubesTotalContentString : ""
                }
                TechnicalButtonRow {
                    objectName: "emptyTubes"
                    width: parent.width
                    label: qsTr("Empty tubes") + tr.bind
                    buttonText: qsTr("Perform action") + tr.bind
                    onClicked: {
                        root.changer.emptyTubes()
                        root.toast(qsTr("Emptying tubes") + tr.bind)
                    }
                }
                Repeater {
                    model: root.changer ? root.changer.tubeString : []

                    TechnicalButtonRow {
                        objectName: "emptyTube" + index
                        width: parent.width
                        label: modelData
                        buttonText: qsTr("Perform action") + tr.bind
                        onClicked: {
                            root.changer.emptySelectedTube(index)
                            root.toast(qsTr("Emptying selected tube") + tr.bind)
                        }
                    }
                }
            }
        }
    }
}
