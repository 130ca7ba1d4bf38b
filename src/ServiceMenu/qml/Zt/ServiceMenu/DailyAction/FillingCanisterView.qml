import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import ".."
import "../Components"

// The filling of the canisters whose level is counted: one column per canister with its level, a quantity to add
// or take away, and the filling or emptying of every canister at once. A canister without a full weight sends the
// technician to the canister level settings first.
InputOutputSettingsView {
    id: root

    objectName: "fillingCanisterView"
    action: MenuItem.ActionFilling
    title: qsTr("Filling") + tr.bind
    subtitle: qsTr("Put ingredients in canisters") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_canisterLevel.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property int labelPixelSize: typeof techStyle !== "undefined" && techStyle
                                                  ? techStyle.body1FontPixelSize : 20
            readonly property color textColor: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1
                                                                                             : "black"
            // The canisters whose level is counted, in the machine's order.
            readonly property var canisters: {
                var shown = []
                var physical = root.physicalMachine
                if (!physical)
                    return shown
                var list = physical.canistersList
                for (var i = 0; i < list.length; ++i) {
                    var canister = list[i]
                    if (canister && canister.threshold && canister.threshold.emptyCheckEnabled)
                        shown.push(canister)
                }
                return shown
            }

            // The menu's flag that the canisters were filled, read when the technician leaves the menu.
            function markFilled() {
                if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                        && serviceMenuBase.isCanisterFilled !== undefined)
                    serviceMenuBase.isCanisterFilled = true
            }

            function openLevelSettings() {
                serviceMenuTree.goToWithAction(MenuItem.ActionCanisterLevelSettings)
            }

            // The quantity in kilograms with its unit, as the buttons show it ("0.5kgr.").
            function kilograms(grams) {
                return (grams / 1000) + qsTr("kgr.") + tr.bind
            }

            function change(canister, grams, adding) {
                if (grams <= 0) {
                    root.toast(qsTr("Select quantity first") + tr.bind)
                    return
                }
                var level = canister.threshold
                //: $User:Canisters
                var name = qsTr(canister.name) + tr.bind
                var buttonText = (adding ? "+" : "-") + kilograms(grams)
                if (adding) {
                    level.currentGrams = level.currentGrams + grams
                    canister.notifyFilledByUser()
                    root.toast(qsTr("Add %1 %2").arg(kilograms(grams)).arg(name) + tr.bind)
                    root.logEvent(qsTr("Filling %1 canister: %2").arg(name).arg(buttonText) + tr.bind)
                } else {
                    level.currentGrams = Math.max(0, level.currentGrams - grams)
                    root.toast(qsTr("Subtract %1 %2").arg(kilograms(grams)).arg(name) + tr.bind)
                    root.logEvent(qsTr("Emptying %1 canister: %2").arg(name).arg(buttonText) + tr.bind)
                }
                markFilled()
            }

            objectName: "fillingCanisterBody"

            Column {
                width: parent.width
                spacing: 15

                // The canisters side by side, moved sideways when they do not fit.
                Flickable {
                    objectName: "fillingColumns"
                    width: parent.width
                    height: canisterRow.height
                    visible: page.canisters.length > 0
                    contentWidth: canisterRow.width
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: canisterRow

                        spacing: 10

                        Repeater {
                            model: page.canisters

                            Column {
                                id: column

                                readonly property var canister: modelData
                                readonly property var level: canister ? canister.threshold : null
                                readonly property int fullWeight: level ? level.weightWhenFull : 0
                                readonly property int quantity: Math.round(quantityPicker.value)

                                objectName: "fillingCanister" + index
                                width: 240
                                spacing: 6

                                // Each showing of the page starts without a quantity.
                                Connections {
                                    target: page

                                    function onPageShown() {
                                        quantityPicker.value = 0
                                    }
                                }

                                Text {
                                    objectName: "canisterName"
                                    width: parent.width
                                    height: 40
                                    //: $User:Canisters
                                    text: column.canister ? qsTr(column.canister.name) + tr.bind : ""
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    font.pixelSize: page.labelPixelSize
                                    color: page.textColor
                                }
                                // The canister's outline over its content, filled from the bottom in its colour.
                                Item {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 100
                                    height: 220

                                    Rectangle {
                                        objectName: "canisterFill"
                                        x: 8
                                        width: 84
                                        height: 182 * Math.min(100, Math.max(0, column.level ? column.level.percentOfSize
                                                                                            : 0)) / 100
                                        y: 214 - height
                                        color: column.canister && column.canister.color !== "" ? column.canister.color
                                                                                                : "#8d6e63"
                                    }
                                    Image {
                                        objectName: "canisterPicture"
                                        source: column.canister && column.canister.isEspressoCanister
                                                ? "qrc:/qml/images/canisters/canister_espresso.png"
                                                : "qrc:/qml/images/canisters/canister_instant.png"
                                    }
                                }
                                Text {
                                    objectName: "canisterPercent"
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    font.pixelSize: page.labelPixelSize
                                    font.bold: true
                                    color: page.textColor
                                    text: (column.level ? column.level.percentOfSize : 0) + " %"
                                }
                                Text {
                                    objectName: "canisterGrams"
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    font.pixelSize: page.labelPixelSize * 0.8
                                    color: page.textColor
                                    text: (column.level ? column.level.currentGrams : 0) + " " + qsTr("gr.") + " / "
                                          + column.fullWeight + " " + qsTr("gr.") + tr.bind
                                }
                                // Without a full weight nothing can be counted: the canister level settings first.
                                Column {
                                    width: parent.width
                                    visible: column.fullWeight === 0

                                    Text {
                                        objectName: "setWeightFirst"
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.Wrap
                                        font.pixelSize: page.labelPixelSize * 0.8
                                        color: page.textColor
                                        text: qsTr("Set weight of canister before") + tr.bind

                                        MouseArea {
                                            anchors.fill: parent
                                            onClicked: page.openLevelSettings()
                                        }
                                    }
                                    Text {
                                        objectName: "weightError"
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.Wrap
                                        font.pixelSize: page.labelPixelSize * 0.8
                                        color: "darkred"
                                        text: qsTr("Error: weight of canister=0!") + tr.bind

                                        MouseArea {
                                            anchors.fill: parent
                                            onClicked: page.openLevelSettings()
                                        }
                                    }
                                }
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 6

                                    TechnicalButton {
                                        objectName: "halfKilogram"
                                        width: column.fullWeight > 0 ? 75 : 114
                                        height: 50
                                        pixelSize: 16
                                        enabled: column.fullWeight >= 500
                                        text: qsTr("0.5 kgr.") + tr.bind
                                        onClicked: quantityPicker.value = 500
                                    }
                                    TechnicalButton {
                                        objectName: "oneKilogram"
                                        width: column.fullWeight > 0 ? 75 : 114
                                        height: 50
                                        pixelSize: 16
                                        enabled: column.fullWeight >= 1000
                                        text: qsTr("1 Kgr.") + tr.bind
                                        onClicked: quantityPicker.value = 1000
                                    }
                                    TechnicalButton {
                                        objectName: "fullWeight"
                                        width: 75
                                        height: 50
                                        pixelSize: 16
                                        visible: column.fullWeight > 0
                                        text: qsTr("Full") + tr.bind
                                        onClicked: quantityPicker.value = column.fullWeight
                                    }
                                }
                                ZTPickerWithKeypad {
                                    id: quantityPicker

                                    objectName: "quantity"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: parent.width - 10
                                    height: 50
                                    visible: column.fullWeight > 0
                                    pixelSize: 20
                                    min: 0
                                    max: column.fullWeight
                                    stepValue: 50
                                    unitText: qsTr("gr.") + tr.bind
                                    keypadTitle: qsTr("Quantity") + tr.bind
                                }
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 10
                                    visible: column.fullWeight > 0

                                    TechnicalButton {
                                        objectName: "subtractQuantity"
                                        width: 115
                                        height: 60
                                        pixelSize: 20
                                        text: "-" + page.kilograms(column.quantity)
                                        onClicked: page.change(column.canister, column.quantity, false)
                                    }
                                    TechnicalButton {
                                        objectName: "addQuantity"
                                        width: 115
                                        height: 60
                                        pixelSize: 20
                                        text: "+" + page.kilograms(column.quantity)
                                        onClicked: page.change(column.canister, column.quantity, true)
                                    }
                                }
                            }
                        }
                    }
                }
                TechnicalButton {
                    objectName: "enableLevelManagement"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 40, 700)
                    height: 80
                    visible: page.canisters.length === 0
                    text: qsTr("Enable canister level management") + tr.bind
                    onClicked: page.openLevelSettings()
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40
                    visible: page.canisters.length > 0

                    TechnicalButton {
                        objectName: "fillAll"
                        width: 400
                        height: 80
                        text: qsTr("Fill all to full") + tr.bind
                        onClicked: {
                            root.machineHub.fillAllCanister()
                            page.markFilled()
                        }
                    }
                    TechnicalButton {
                        objectName: "emptyAll"
                        width: 400
                        height: 80
                        text: qsTr("Set all to empty") + tr.bind
                        onClicked: {
                            root.machineHub.emptyAllCanister()
                            page.markFilled()
                        }
                    }
                }
            }
        }
    }
}
