import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"
import "EditorComponents"

// The "Physical Layout" page of the Tamber model: the espresso side, then one column per soluble, hot-water or
// tea-brewer pump with the canisters it feeds. A canister held long is dragged to another column, which the
// layout helper accepts or refuses. Never on the customer-firm edition.
PhysicalLayoutViewBase {
    id: view

    readonly property bool isCustomerFirm: typeof machine !== "undefined" && machine !== null && machine.isTossani === true

    layoutAllowed: !isCustomerFirm

    content: Component {
        PhysicalLayoutPageBase {
            id: body

            readonly property bool hasColdWaterUnit: physicalMachine !== null && physicalMachine.hasColdWaterUnit
            readonly property bool hasTeaBrewer: physicalMachine !== null && physicalMachine.hasTeaBrewer
            readonly property bool hasDualCup: physicalMachine !== null && physicalMachine.hasDualCup
            // The dual cup belongs to the model's helper; without its operation the box does nothing.
            readonly property bool dualCupOffered: helper !== null && typeof helper.onDualCupClicked === "function"
            // The canister being dragged, the column it comes from and, per column, whether it would take it.
            property QtObject draggedCanister: null
            property QtObject draggedFrom: null
            property var columnsTaking: ({})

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

            function isTeaBrewerPump(pump) {
                return pump !== null && pump.logicalId === InputsOutputs.TeaBrewerPump
            }

            function isHotWaterPump(pump) {
                return pump !== null && pump.logicalId === InputsOutputs.HotWaterPump
            }

            // The canisters the pump feeds, in the machine's order; read again on every layout change.
            function canistersOf(pump) {
                var revision = arrowsRevision
                if (!helper || !physicalMachine || !pump || revision < 0)
                    return []
                var all = physicalMachine.sortedCanistersList
                var fed = []
                for (var i = 0; i < all.length; ++i) {
                    if (helper.canisterBelongToMixer(all[i].physicalOutput, pump.logicalId))
                        fed.push(all[i])
                }
                return fed
            }

            function doorText(canister) {
                var revision = arrowsRevision
                //: Text added at theBottom of canister istring if It's a Door canister
                return helper && canister && revision >= 0 && helper.doorCanister === canister ? qsTr(" (Door)")
                                                                                                 + tr.bind : ""
            }

            // The tea brewer changes on mixer A and on the brewer itself; any other mixer offers the pumps layouts.
            function mixerClicked(pump) {
                if (!pump)
                    return
                if (pump.logicalId !== InputsOutputs.Instant1Pump && pump.logicalId !== InputsOutputs.TeaBrewerPump) {
                    askCanisterModification("pumps", pump)
                    return
                }
                var hadTeaBrewer = hasTeaBrewer
                askQuestion("", hadTeaBrewer ? qsTr("Do you want to change Tea Brewer into regular mixer ?") + tr.bind
                                             : qsTr("Do you want to change this mixer into Tea Brewer?") + tr.bind,
                            qsTr("Modify") + tr.bind, qsTr("Cancel") + tr.bind, false, function() {
                                if (!body.helper)
                                    return
                                body.helper.onTeaBrewerPumpClicked()
                                body.canistersChanged = true
                            }, function() {
                                if (!hadTeaBrewer)
                                    body.askCanisterModification("pumps", pump)
                            })
            }

            function dualCupClicked() {
                if (dualCupOffered)
                    askCanisterModification("dualCup", dualCupBox)
            }

            function coldUnitClicked() {
                if (helper)
                    helper.onDigitalOutputColdWaterPumpClicked()
                coldUnitCheckBox.checked = Qt.binding(function() { return body.hasColdWaterUnit })
            }

            // A long press takes the canister out of its column: every other column is asked once whether it would
            // take it.
            function startDrag(canister, column, point) {
                if (!helper || !canister)
                    return
                var taking = {}
                for (var i = 0; i < columnsRepeater.count; ++i) {
                    var each = columnsRepeater.itemAt(i)
                    if (each && each.visible && each.pump && each !== column)
                        taking[each.pump.logicalId] = helper.canisterToMixer(canister.physicalOutput,
                                                                             each.pump.logicalId, false)
                }
                columnsTaking = taking
                draggedFrom = column
                draggedCanister = canister
                moveDrag(point)
            }

            function moveDrag(point) {
                dragGhost.x = point.x - dragGhost.width / 2
                dragGhost.y = point.y - dragGhost.height / 2
            }

            function columnAt(point) {
                for (var i = 0; i < columnsRepeater.count; ++i) {
                    var each = columnsRepeater.itemAt(i)
                    if (!each || !each.visible)
                        continue
                    var local = each.mapFromItem(body, point.x, point.y)
                    if (each.contains(local))
                        return each
                }
                return null
            }

            // The drop: a column that takes the canister gets it; anywhere else the canister stays where it was.
            function drop(point) {
                var canister = draggedCanister
                var from = draggedFrom
                draggedCanister = null
                draggedFrom = null
                columnsTaking = ({})
                var target = columnAt(point)
                if (!helper || !canister || !target || target === from || !target.pump)
                    return
                var output = canister.physicalOutput
                var mixer = target.pump.logicalId
                if (helper.canisterToMixer(output, mixer, false) && helper.canisterToMixer(output, mixer, true))
                    canistersChanged = true
            }

            customVariants: ["canisters", "dualCup"]
            // The cup outlet's cold valve counts with the pumps.
            drawnModified: (coldUnitCheckBox.visible && coldUnitCheckBox.modified)
                           || (cupOutletBox.visible && cupOutletBox.modified)

            onCustomModificationConfirmed: {
                if (variant === "canisters") {
                    openCanistersLayoutList()
                } else if (variant === "dualCup") {
                    if (dualCupOffered && helper.onDualCupClicked())
                        canistersChanged = true
                }
            }
            onInitRequested: {
                espressoBlock.takeInitialValue()
                cupOutletBox.takeInitialValue()
                coldUnitCheckBox.initialValue = hasColdWaterUnit
                coldUnitCheckBox.checked = Qt.binding(function() { return body.hasColdWaterUnit })
            }
            onPageHidden: drop(Qt.point(-1, -1))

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
                        visible: !body.isFullInstant
                    }

                    LayoutPresenceBox {
                        id: drySugarBox

                        name: "drySugar"
                        visible: body.helper !== null && body.helper.drySugarSelectable
                        //: Label displayed on dry Sugar Canister
                        label: qsTr("DRY SUGAR CANISTER") + tr.bind
                        present: !!(body.helper && body.helper.drySugarCanister)
                        onClicked: body.askCanisterModification("drySugar", drySugarBox)
                    }

                    LayoutPresenceBox {
                        id: doorCanisterBox

                        name: "doorCanister"
                        visible: body.settings !== null && body.settings.hasDoorCanister === true
                        label: qsTr("CANISTER (Door)") + tr.bind
                        present: !!(body.helper && body.helper.doorCanister)
                        onClicked: body.askCanisterModification("door", doorCanisterBox)
                    }

                    LayoutPresenceBox {
                        id: dualCupBox

                        name: "dualCup"
                        //: labe for box used to select if machine has dual cup or not in layout editor
                        label: qsTr("Dual Cup") + tr.bind
                        present: body.hasDualCup
                        border.width: body.dualCupOffered ? 3 : 1
                        onClicked: body.dualCupClicked()
                    }
                }

                // One column per soluble, hot-water or tea-brewer pump, the canisters it feeds below it.
                Row {
                    id: columnsRow

                    objectName: "mixerColumns"
                    spacing: 10

                    Repeater {
                        id: columnsRepeater

                        model: body.physicalMachine ? body.physicalMachine.pumpsDescendingOrder : []

                        delegate: Rectangle {
                            id: column

                            readonly property QtObject pump: modelData
                            readonly property bool holdsDragged: body.draggedFrom === column
                            readonly property bool refusing: body.draggedCanister !== null && !holdsDragged
                                                             && pump !== null
                                                             && body.columnsTaking[pump.logicalId] !== true

                            objectName: "mixerColumn_" + (pump ? pump.logicalId : -1)
                            visible: pump !== null && pump.isSolubleOrHotWater
                            width: visible ? columnContent.width + 10 : 0
                            height: visible ? columnContent.height + 10 : 0
                            color: refusing ? "#f2dcdb" : "transparent"
                            border.color: refusing ? "red" : "transparent"
                            border.width: 3

                            Column {
                                id: columnContent

                                x: 5
                                y: 5
                                spacing: 5

                                PumpDelegate {
                                    objectName: "mixerBox"
                                    width: 150
                                    idx: column.pump ? column.pump.logicalId : -1
                                    isClickable: !body.isHotWaterPump(column.pump)
                                    text: body.pumpName(column.pump)
                                    // Drawn as it is: the page's flags tell its changes.
                                    initialValue: text
                                    backgroundColor: body.isHotWaterPump(column.pump)
                                                     ? "white" : (body.isTeaBrewerPump(column.pump) ? "light green"
                                                                                                     : "#fcd5b5")
                                    onClicked: body.mixerClicked(column.pump)
                                }

                                Repeater {
                                    model: body.canistersOf(column.pump)

                                    delegate: Item {
                                        id: slot

                                        readonly property QtObject canister: modelData
                                        readonly property bool dragged: body.draggedCanister === canister

                                        objectName: "columnCanister_" + (canister ? canister.physicalOutput : -1)
                                        width: canisterDelegate.width
                                        height: canisterDelegate.height

                                        CanisterWithArrowDelegate {
                                            id: canisterDelegate

                                            opacity: slot.dragged ? 0.3 : 1
                                            canister: slot.canister
                                            extraCanisterInfo: body.doorText(slot.canister)
                                            isCanisterClickable: true
                                            isArrowVisible: false
                                        }

                                        // A tap offers the canisters layouts; a long press drags the canister.
                                        MouseArea {
                                            objectName: "canisterDragArea"
                                            anchors.fill: parent
                                            preventStealing: slot.dragged
                                            onClicked: body.askCanisterModification("canisters", slot.canister)
                                            onPressAndHold: body.startDrag(slot.canister, column,
                                                                           mapToItem(body, mouse.x, mouse.y))
                                            onPositionChanged: {
                                                if (slot.dragged)
                                                    body.moveDrag(mapToItem(body, mouse.x, mouse.y))
                                            }
                                            onReleased: {
                                                if (slot.dragged)
                                                    body.drop(mapToItem(body, mouse.x, mouse.y))
                                            }
                                            onCanceled: {
                                                if (slot.dragged)
                                                    body.drop(Qt.point(-1, -1))
                                            }
                                        }
                                    }
                                }
                            }
                        }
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
            }

            // The dragged canister under the finger.
            Rectangle {
                id: dragGhost

                objectName: "dragGhost"
                visible: body.draggedCanister !== null
                z: 10
                width: 120
                height: 110
                opacity: 0.8
                color: body.draggedCanister ? body.draggedCanister.color : "white"
                border.color: "black"
                border.width: 3

                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    text: body.draggedCanister && typeof body.draggedCanister.canisterTypeToString === "function"
                          ? body.draggedCanister.canisterTypeToString() + tr.bind : ""
                    font.pixelSize: 18
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
