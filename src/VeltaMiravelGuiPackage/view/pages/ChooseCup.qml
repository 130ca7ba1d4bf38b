import QtQuick 2.15
import com.zt 1.0
import "elements"

// The cup choice before the purchase: the machine's cup (when the cup sensor allows it) or the customer's own
// cup, at its discounted price where the machine grants the discount.
Item {
    id: chooseCupPage

    objectName: "ChooseCup"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property QtObject config: currentConfig
    readonly property QtObject generalSettings: config ? config.generalSettings : null
    readonly property QtObject paymentSettings: config ? config.paymentSettings : null
    readonly property QtObject product: userSelectionManager ? userSelectionManager.selectedProduct : null
    readonly property QtObject cupPreselection: userSelectionManager ? userSelectionManager.cupPreselection : null
    readonly property bool machineCupShown: typeof cupSensor === "undefined" || cupSensor === null || !machine
                                            || !machine.cupSensorActive || !machine.cupPresent
    // The machine evaluates the own-cup discount unless a price-holding Executive system displays the prices.
    readonly property bool discountApplies: !paymentSettings || paymentSettings.protocol !== Payment.GeneralProtocolExe
                                            || paymentSettings.executiveType
                                               !== Payment.ExecutiveTypePriceHoldingPriceDisplay
    readonly property string customizationPrefix: "image://customizations/"
    readonly property string customOwnCupPicture: typeof guiCustomization !== "undefined" && guiCustomization
                                                  ? String(guiCustomization.useOwnCupImageSource) : ""
    readonly property url ownCupPicture: customOwnCupPicture.length > customizationPrefix.length
                                         && customOwnCupPicture.indexOf(customizationPrefix) === 0
                                         ? customOwnCupPicture
                                         : "qrc:/view/images/choose_your_cup/02-own-cup.png"
    readonly property bool priceShown: generalSettings !== null && generalSettings.showBeveragesPrice
                                       && payment !== null && !payment.freeVend && !payment.freeVendToken
                                       && !payment.freeVendSingleVend
    // The own cup was chosen while the manager waits for it: the purchase follows the end of the wait.
    property bool waitingForOwnCup: false

    function choiceValue(index) {
        var choices = cupPreselection ? cupPreselection.customizationChoices : null
        return choices && index < choices.length && choices[index] ? choices[index].value : 0
    }

    function chooseMachineCup() {
        if (!cupPreselection)
            return
        cupPreselection.customizationValue = choiceValue(0)
        dispatcher.buySelectedProduct()
    }

    function chooseOwnCup() {
        if (!cupPreselection)
            return
        cupPreselection.customizationValue = choiceValue(1)
        if (userSelectionManager.waitingForCup())
            waitingForOwnCup = true
        else
            dispatcher.buySelectedProduct()
    }

    Connections {
        target: userSelectionManager

        function onWaitingForCupChanged() {
            if (chooseCupPage.waitingForOwnCup && !userSelectionManager.waitingForCup()) {
                chooseCupPage.waitingForOwnCup = false
                dispatcher.buySelectedProduct()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.9
        visible: !(typeof guiCustomization !== "undefined" && guiCustomization
                   && guiCustomization.backgroundCustomizationTransparent)
    }

    Text {
        id: title

        objectName: "chooseCupTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        text: qsTr("Choose your cup") + chooseCupPage.bind
        color: "white"
        font.family: "Open Sans"
        font.pixelSize: 65
    }

    Text {
        id: name

        objectName: "chooseCupProductName"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.topMargin: 20
        width: parent.width - 80
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: chooseCupPage.product ? chooseCupPage.product.translatedName : ""
        color: "white"
        font.family: "Open Sans"
        font.pixelSize: appStyle ? appStyle.title2FontPixelSize : 45
    }

    Item {
        id: halves

        anchors.top: name.bottom
        anchors.topMargin: 80
        anchors.left: parent.left
        anchors.right: parent.right
        height: 800

        Item {
            id: machineCupHalf

            objectName: "machineCupHalf"
            x: 20
            width: parent.width / 2 - 40
            height: parent.height
            visible: chooseCupPage.machineCupShown

            Rectangle {
                objectName: "machineCupFrame"
                anchors.fill: parent
                color: "transparent"
                radius: 20
                border.color: "#68C808"
                border.width: 4
                visible: machineCupArea.pressed
            }

            Column {
                anchors.centerIn: parent
                spacing: 20

                Image {
                    objectName: "machineCupImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 490
                    height: 398
                    fillMode: Image.PreserveAspectFit
                    source: chooseCupPage.product ? chooseCupPage.product.dispensingImage : ""
                }

                ProductPrice {
                    objectName: "machineCupPrice"
                    width: machineCupHalf.width
                    horizontalAlignment: Text.AlignHCenter
                    product: chooseCupPage.product
                    offline: true
                    visible: chooseCupPage.priceShown
                }

                Text {
                    objectName: "machineCupText"
                    width: machineCupHalf.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTranslate("$User:Customization", "CupPreselectionMachineCup") + chooseCupPage.bind
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 36
                }
            }

            MouseArea {
                id: machineCupArea

                objectName: "machineCupArea"
                anchors.fill: parent
                onClicked: chooseCupPage.chooseMachineCup()
            }
        }

        Rectangle {
            objectName: "chooseCupSeparator"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 2
            height: parent.height
            color: "#808080"
        }

        Item {
            id: ownCupHalf

            objectName: "ownCupHalf"
            x: parent.width / 2 + 20
            width: parent.width / 2 - 40
            height: parent.height

            Rectangle {
                objectName: "ownCupFrame"
                anchors.fill: parent
                color: "transparent"
                radius: 20
                border.color: "#68C808"
                border.width: 4
                visible: ownCupArea.pressed
            }

            Column {
                anchors.centerIn: parent
                spacing: 20

                Image {
                    objectName: "ownCupImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 490
                    height: 398
                    fillMode: Image.PreserveAspectFit
                    source: chooseCupPage.ownCupPicture
                }

                ProductPrice {
                    objectName: "ownCupPrice"
                    width: ownCupHalf.width
                    horizontalAlignment: Text.AlignHCenter
                    product: chooseCupPage.product
                    offline: true
                    ownCup: true
                    discountApplies: chooseCupPage.discountApplies
                    visible: chooseCupPage.priceShown
                }

                Text {
                    objectName: "ownCupText"
                    width: ownCupHalf.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Own cup") + chooseCupPage.bind
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 36
                }
            }

            MouseArea {
                id: ownCupArea

                objectName: "ownCupArea"
                anchors.fill: parent
                onClicked: chooseCupPage.chooseOwnCup()
            }
        }
    }
}
