import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"
import "EditorComponents"

// The "Physical Layout" page of the VeltaMiravel model: the edited layout drawn from the layout helper, with the
// coloured boxes that open its changes, five mixers, the door canister and the multicup kit. Not on the daily
// hydraulic circuit; on the customer-firm edition only in debug mode.
PhysicalLayoutViewBase {
    id: view

    readonly property bool isCustomerFirm: typeof machine !== "undefined" && machine !== null && machine.isTossani === true
    readonly property bool isDailyCircuit: typeof machine !== "undefined" && machine !== null
                                           && machine.hydraulicCircuit === Machine.VeltaMiravelDaily

    layoutAllowed: (!isCustomerFirm || (typeof isDebugMode !== "undefined" && isDebugMode === true)) && !isDailyCircuit

    content: Component {
        PhysicalLayoutPageBase {
            id: body

            readonly property bool isCustomerFirm: view.isCustomerFirm
            readonly property bool isSemiautomatic: physicalMachine !== null && physicalMachine.isSemiautomatic
            readonly property bool hasColdWaterUnit: physicalMachine !== null && physicalMachine.hasColdWaterUnit
            readonly property bool hasMulticup: physicalMachine !== null && physicalMachine.hasMulticup
            readonly property bool hasTeaBrewer: physicalMachine !== null && physicalMachine.hasTeaBrewer
            readonly property QtObject runningMachine: configuration ? configuration.physicalMachine : null
            readonly property QtObject hotWaterMixer: helper ? helper.mixerHotWater : null
            readonly property var instantCanisters: [canister3, canister4, canister5, canister6, canister7]
            readonly property var pumpBoxes: [hotWaterBox, mixerABox, mixerBBox, mixerCBox, mixerDBox, mixerEBox,
                coldPumpA, coldPumpB, coldPumpC, coldPumpD, coldPumpE, cupOutletBox]
            readonly property var checkBoxes: [coldUnitCheckBox, multicupCheckBox]

            // The espresso-layout list's choice, with this model's refusal text.
            function espressoLayoutChosen(index, name) {
                if (!helper || name === helper.currentEspressoLayoutString())
                    return
                if (helper.changeLeftLayout(name))
                    toast(qsTr("Espresso Layout successfully changed") + tr.bind)
                else
                    toast(qsTr("It's impossible to have Roast and Ground ingredient if the espresso brewer is a Q6100 Horeca")
                          + tr.bind)
                canistersChanged = true
            }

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

            // The standard and the customer firm's editions keep the cold unit off while a grinder adjusts itself.
            function grindersKeepColdUnitOff() {
                var environment = typeof gGuiEnv !== "undefined" ? gGuiEnv : null
                if (!environment || !(environment.isVeltaMiravelStd() || environment.isVeltaMiravelTossani()))
                    return false
                var machineSettings = configuration ? configuration.machineSettings : null
                var espresso = machineSettings ? machineSettings.espressoSettings : null
                return espresso !== null && (espresso.hasAutoAdjustementGrinder1 || espresso.hasAutoAdjustementGrinder2)
            }

            function coldUnitClicked() {
                if (!hasColdWaterUnit && grindersKeepColdUnitOff())
                    toast(qsTr("For this machine cold unit could not be enabled if automatic grinders are enabled")
                          + tr.bind)
                else if (helper)
                    helper.onDigitalOutputColdWaterPumpClicked()
                coldUnitCheckBox.checked = Qt.binding(function() { return body.hasColdWaterUnit })
            }

            function multicupClicked() {
                if (physicalMachine)
                    physicalMachine.hasMulticup = !physicalMachine.hasMulticup
                multicupCheckBox.checked = Qt.binding(function() { return body.hasMulticup })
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
                var checks = checkBoxes
                for (var k = 0; k < checks.length; ++k) {
                    if (checks[k].visible && checks[k].modified)
                        return true
                }
                return false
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
                multicupCheckBox.initialValue = hasMulticup
                multicupCheckBox.checked = Qt.binding(function() { return body.hasMulticup })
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

                Flow {
                    width: parent.width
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
                        }
                        PumpDelegate {
                            objectName: "customerFirmBrewerBox"
                            width: 130
                            text: qsTr("TSI Q5100") + tr.bind
                            backgroundColor: "#e46c0a"
                        }
                    }

                    LayoutPresenceBox {
                        id: drySugarBox

                        name: "drySugar"
                        visible: !body.isFullInstant && !body.isSemiautomatic
                        //: Label displayed on dry Sugar Canister
                        label: qsTr("DRY SUGAR CANISTER") + tr.bind
                        present: !!(body.helper && body.helper.drySugarCanister)
                        onClicked: body.askCanisterModification("drySugar", drySugarBox)
                    }

                    // The canister in the door; a tea brewer of an espresso machine takes its place.
                    LayoutPresenceBox {
                        id: doorCanisterBox

                        name: "doorCanister"
                        visible: body.settings !== null && body.settings.hasDoorCanister === true && !body.isFullInstant
                                 && !body.hasTeaBrewer
                        label: qsTr("CANISTER (Door)") + tr.bind
                        present: !!(body.helper && body.helper.doorCanister)
                        tappable: !body.isFullInstant
                        onClicked: body.askCanisterModification("door", doorCanisterBox)
                    }

                    // The instant canisters; a tap offers the pumps layouts, a clickable arrow moves the canister.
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
                            onCanisterClicked: body.askCanisterModification("pumps", canister3)
                        }
                        CanisterWithArrowDelegate {
                            id: canister4

                            objectName: "solubleCanister2"
                            idx: 4
                            canister: body.helper ? body.helper.solubleCanister2 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                            onCanisterClicked: body.askCanisterModification("pumps", canister4)
                        }
                        CanisterWithArrowDelegate {
                            id: canister5

                            objectName: "solubleCanister3"
                            idx: 5
                            canister: body.helper ? body.helper.solubleCanister3 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                            onCanisterClicked: body.askCanisterModification("pumps", canister5)
                        }
                        CanisterWithArrowDelegate {
                            id: canister6

                            objectName: "solubleCanister4"
                            idx: 6
                            canister: body.helper ? body.helper.solubleCanister4 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                            onCanisterClicked: body.askCanisterModification("pumps", canister6)
                        }
                        CanisterWithArrowDelegate {
                            id: canister7

                            objectName: "solubleCanister5"
                            idx: 7
                            canister: body.helper ? body.helper.solubleCanister5 : null
                            isCanisterClickable: !body.settingHolds("isCanisterClickDisabled", idx)
                            isArrowClickable: body.arrowClickable(canister, idx)
                            onArrowClicked: body.canisterArrowClicked(canister)
                            onCanisterClicked: body.askCanisterModification("pumps", canister7)
                        }
                    }
                }

                // The pumps: mixers A and D always, B and C or the hot-water mixer in their place, E on a
                // full-instant machine. The mixers do not react to taps.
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
                        text: body.pumpName(pump)
                        backgroundColor: pump ? "#fcd5b5" : "white"
                    }
                    PumpDelegate {
                        id: mixerBBox

                        readonly property QtObject pump: body.helper ? body.helper.mixerB : null
                        readonly property QtObject shown: pump ? pump : body.hotWaterMixer

                        objectName: "mixerBBox"
                        idx: 3
                        visible: !body.settingHolds("isPumpUnavailable", idx)
                        text: body.pumpName(shown)
                        backgroundColor: shown ? "#fcd5b5" : "white"
                    }
                    PumpDelegate {
                        id: mixerCBox

                        readonly property QtObject pump: body.helper ? body.helper.mixerC : null
                        readonly property QtObject shown: pump ? pump : body.hotWaterMixer

                        objectName: "mixerCBox"
                        idx: 4
                        visible: !body.settingHolds("isPumpUnavailable", idx)
                        text: body.pumpName(shown)
                        backgroundColor: shown ? "#fcd5b5" : "white"
                    }
                    PumpDelegate {
                        id: mixerDBox

                        readonly property QtObject pump: body.helper ? body.helper.mixerD : null

                        objectName: "mixerDBox"
                        idx: 5
                        text: body.pumpName(pump)
                        backgroundColor: pump ? "#fcd5b5" : "white"
                    }
                    PumpDelegate {
                        id: mixerEBox

                        readonly property QtObject pump: body.helper ? body.helper.mixerE : null

                        objectName: "mixerEBox"
                        idx: 6
                        visible: body.isFullInstant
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
                    PumpDelegate {
                        id: coldPumpD

                        objectName: "coldPumpD"
                        idx: 15
                        visible: mixerDBox.visible
                        isClickable: true
                        text: body.coldPumpName(body.helper ? body.helper.coldPumpMixerD : null)
                        backgroundColor: "#b9cde5"
                        onClicked: body.openColdPumpList(mixerDBox.pump ? mixerDBox.pump.output : 255)
                    }
                    PumpDelegate {
                        id: coldPumpE

                        objectName: "coldPumpE"
                        idx: 15
                        visible: mixerEBox.visible
                        isClickable: true
                        text: body.coldPumpName(body.helper ? body.helper.coldPumpMixerE : null)
                        backgroundColor: "#b9cde5"
                        onClicked: body.openColdPumpList(mixerEBox.pump ? mixerEBox.pump.output : 255)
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
                        text: body.coldPumpName(body.helper ? body.helper.cupOutletPump : null)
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
                    onClicked: body.coldUnitClicked()
                }

                ZTCheckBox {
                    id: multicupCheckBox

                    objectName: "multicupCheckBox"
                    visible: body.settings !== null && body.settings.hasMultiCupSupport === true
                    text: qsTr("Multicup Kit") + tr.bind
                    checked: body.hasMulticup
                    onClicked: body.multicupClicked()
                }
            }
        }
    }
}
