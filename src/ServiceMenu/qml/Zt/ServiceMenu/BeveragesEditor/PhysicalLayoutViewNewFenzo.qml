import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"
import "EditorComponents"

// The "Physical Layout" page of the NewFenzo model: the edited layout drawn from the layout helper, with the
// coloured boxes that open its changes. On the customer-firm edition only in debug mode.
PhysicalLayoutViewBase {
    id: view

    readonly property bool isCustomerFirm: typeof machine !== "undefined" && machine !== null && machine.isTossani === true

    layoutAllowed: !isCustomerFirm || (typeof isDebugMode !== "undefined" && isDebugMode === true)

    content: Component {
        PhysicalLayoutPageBase {
            id: body

            readonly property bool isCustomerFirm: view.isCustomerFirm
            readonly property bool isSemiautomatic: physicalMachine !== null && physicalMachine.isSemiautomatic
            readonly property bool hasColdWaterUnit: physicalMachine !== null && physicalMachine.hasColdWaterUnit
            readonly property QtObject runningMachine: configuration ? configuration.physicalMachine : null
            readonly property var instantCanisters: [canister3, canister4, canister5, canister6, canister7]
            readonly property var pumpBoxes: [hotWaterBox, mixerABox, mixerBBox, mixerCBox, coldPumpA, coldPumpB,
                coldPumpC, cupOutletBox]

            function pumpName(pump) {
                //: $User:Pump
                return pump ? qsTr(pump.name) + tr.bind : ""
            }

            function coldPumpName(pump) {
                return pump ? qsTr(pump.name) + tr.bind : qsTr("None") + tr.bind
            }

            function settingHolds(name, position) {
                return settings !== null && typeof settings[name] === "function" && settings[name](position)
            }

            function arrowClickable(canister, position) {
                // Read again whenever the page recomputes the arrows.
                var revision = arrowsRevision
                return canister !== null && helper !== null && settingHolds("isCanisterArrowClickable", position)
                        && helper.isCanisterArrowClickable(canister) && revision >= 0
            }

            function canisterArrowClicked(canister) {
                if (helper && helper.onCanisterArrowClicked(canister))
                    checkInitialValue()
            }

            drawnModified: {
                var boxes = pumpBoxes
                for (var i = 0; i < boxes.length; ++i) {
                    if (boxes[i].visible && boxes[i].modified)
                        return true
                }
                var canisters = instantCanisters
                for (var j = 0; j < canisters.length; ++j) {
                    if (canisters[j].visible && canisters[j].arrowModified)
                        return true
                }
                return coldUnitCheckBox.visible && coldUnitCheckBox.modified
            }

            onInitRequested: {
                var boxes = pumpBoxes
                for (var i = 0; i < boxes.length; ++i)
                    boxes[i].takeInitialValue()
                var canisters = instantCanisters
                for (var j = 0; j < canisters.length; ++j)
                    canisters[j].takeInitialValue()
                espressoBlock.takeInitialValue()
                coldUnitCheckBox.initialValue = hasColdWaterUnit
                coldUnitCheckBox.checked = Qt.binding(function() { return body.hasColdWaterUnit })
            }

            Column {
                width: parent.width
                spacing: 15

                Text {
                    objectName: "layoutHint"
                    width: parent.width
                    text: qsTr("Click on colorful items to change physical configuration") + tr.bind
                    font.pixelSize: 22
                    wrapMode: Text.Wrap
                }

                Row {
                    spacing: 15

                    // The espresso side; a tap offers the espresso layouts.
                    EspressoSideBlock {
                        id: espressoBlock

                        page: body
                        visible: !body.isFullInstant && !body.isCustomerFirm
                    }

                    // The customer firm's espresso side, shown only.
                    Column {
                        objectName: "customerFirmEspressoBlock"
                        visible: body.isCustomerFirm
                        spacing: 5

                        PumpDelegate {
                            objectName: "customerFirmCanisterBox"
                            width: 130
                            height: 110
                            text: qsTr("TSI") + tr.bind
                            initialValue: text
                        }
                        PumpDelegate {
                            objectName: "customerFirmBrewerBox"
                            width: 130
                            text: qsTr("TSI Q5100") + tr.bind
                            initialValue: text
                            backgroundColor: "#e46c0a"
                        }
                    }

                    LayoutPresenceBox {
                        id: drySugarBox

                        name: "drySugar"
                        visible: !body.isFullInstant && !body.isSemiautomatic
                        //: Label displayed on dry Sugar Canister
                        label: qsTr("DRY SUGAR CANISTER") + tr.bind
                        present: !!(body.layoutValue("drySugarCanister"))
                        onClicked: body.askCanisterModification("drySugar", drySugarBox)
                    }

                    Row {
                        objectName: "instantCanisters"
                        visible: !body.isFullInstant

                        CanisterWithArrowDelegate {
                            id: canister3

                            objectName: "solubleCanister1"
                            idx: 3
                            canister: body.helper ? body.helper.solubleCanister1 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                        }
                        CanisterWithArrowDelegate {
                            id: canister4

                            objectName: "solubleCanister2"
                            idx: 4
                            canister: body.helper ? body.helper.solubleCanister2 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                        }
                        CanisterWithArrowDelegate {
                            id: canister5

                            objectName: "solubleCanister3"
                            idx: 5
                            canister: body.helper ? body.helper.solubleCanister3 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                        }
                        CanisterWithArrowDelegate {
                            id: canister6

                            objectName: "solubleCanister4"
                            idx: 6
                            canister: body.helper ? body.helper.solubleCanister4 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                        }
                        CanisterWithArrowDelegate {
                            id: canister7

                            objectName: "solubleCanister5"
                            idx: 7
                            canister: body.helper ? body.helper.solubleCanister5 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                        }
                    }
                }

                // The pumps; their layout list does not open from this page.
                Row {
                    objectName: "pumpsRow"
                    spacing: 10

                    PumpDelegate {
                        id: hotWaterBox

                        objectName: "hotWaterBox"
                        idx: 9
                        visible: body.runningMachine !== null && body.runningMachine.hasHotWaterPump
                        text: qsTr("Hot water") + tr.bind
                        backgroundColor: "#fcd5b5"
                    }
                    PumpDelegate {
                        id: mixerABox

                        readonly property QtObject pump: body.helper ? body.helper.mixerA : null

                        objectName: "mixerABox"
                        idx: 2
                        visible: !body.settingHolds("isPumpUnavailable", idx)
                        text: body.pumpName(pump)
                        backgroundColor: pump ? "#fcd5b5" : "white"
                    }
                    PumpDelegate {
                        id: mixerBBox

                        readonly property QtObject pump: body.helper ? body.helper.mixerB : null

                        objectName: "mixerBBox"
                        idx: 3
                        visible: !body.settingHolds("isPumpUnavailable", idx)
                        text: body.pumpName(pump)
                        backgroundColor: pump ? "#fcd5b5" : "white"
                    }
                    PumpDelegate {
                        id: mixerCBox

                        readonly property QtObject pump: body.helper ? body.helper.mixerC : null

                        objectName: "mixerCBox"
                        idx: 4
                        visible: !body.settingHolds("isPumpUnavailable", idx)
                                 && (pump !== null || (body.helper !== null && body.layoutValue("mixerHotWater") === null))
                        text: body.pumpName(pump)
                        backgroundColor: pump ? "#fcd5b5" : "white"
                    }
                }

                Row {
                    objectName: "coldPumpsRow"
                    visible: body.hasColdWaterUnit
                    spacing: 10

                    // Keeps the cold pumps under their mixers.
                    Item {
                        width: hotWaterBox.width
                        height: 1
                        visible: hotWaterBox.visible
                    }
                    PumpDelegate {
                        id: coldPumpA

                        objectName: "coldPumpA"
                        idx: 12
                        visible: mixerABox.visible
                        isClickable: true
                        text: body.coldPumpName(body.helper ? body.helper.coldPumpMixerA : null)
                        backgroundColor: "#b9cde5"
                        onClicked: body.openColdPumpList(mixerABox.pump ? mixerABox.pump.output : 255)
                    }
                    PumpDelegate {
                        id: coldPumpB

                        objectName: "coldPumpB"
                        idx: 13
                        visible: mixerBBox.visible
                        isClickable: true
                        text: body.coldPumpName(body.helper ? body.helper.coldPumpMixerB : null)
                        backgroundColor: "#b9cde5"
                        onClicked: body.openColdPumpList(mixerBBox.pump ? mixerBBox.pump.output : 255)
                    }
                    PumpDelegate {
                        id: coldPumpC

                        objectName: "coldPumpC"
                        idx: 14
                        visible: mixerCBox.visible
                        isClickable: true
                        text: body.coldPumpName(body.helper ? body.helper.coldPumpMixerC : null)
                        backgroundColor: "#b9cde5"
                        onClicked: body.openColdPumpList(mixerCBox.pump ? mixerCBox.pump.output : 255)
                    }
                }

                Row {
                    objectName: "cupOutletRow"
                    visible: body.hasColdWaterUnit
                    spacing: 10

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Cup Outlet") + tr.bind
                        font.pixelSize: 20
                    }
                    PumpDelegate {
                        id: cupOutletBox

                        objectName: "cupOutletBox"
                        idx: 16
                        isClickable: true
                        text: body.coldPumpName(body.layoutValue("cupOutletPump"))
                        backgroundColor: "#b9cde5"
                        onClicked: body.openColdPumpList(255)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Cold Unit Kit EV") + tr.bind
                        font.pixelSize: 20
                    }
                }

                ZTCheckBox {
                    id: coldUnitCheckBox

                    objectName: "coldUnitCheckBox"
                    visible: body.settings !== null && body.settings.hasColdUnit === true
                    text: qsTr("Cold Unit Kit") + tr.bind
                    checked: body.hasColdWaterUnit
                    onClicked: {
                        if (body.helper)
                            body.helper.onDigitalOutputColdWaterPumpClicked()
                        checked = Qt.binding(function() { return body.hasColdWaterUnit })
                    }
                }
            }
        }
    }
}
