import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The simulated payment peripherals: the payment mode over the sections of the configuration's protocol.
ZTDialogBase {
    id: root

    readonly property QtObject paymentObject: typeof payment !== "undefined" ? payment : null
    readonly property QtObject paymentSettings: window.currentConfig ? window.currentConfig.paymentSettings : null
    readonly property int generalProtocol: paymentSettings ? paymentSettings.protocol : Payment.GeneralProtocolNone
    readonly property string paymentModeText: {
        if (paymentObject === null)
            return qsTr("Error displaying payment mode") + tr.bind
        if (paymentObject.testVend)
            return qsTr("Test Vend") + tr.bind
        if (paymentObject.freeVend)
            return qsTr("Free Vend") + tr.bind
        return qsTr("Credit") + ":" + paymentObject.creditString + tr.bind
    }
    readonly property int buttonHeight: 50
    readonly property int pixelSize: 20

    // The option word of a remote selection; bit 0 stays 0.
    function optionWord(noLid, sugar, cupSize, strength, option1, option2, option3) {
        return (noLid ? 1 << 1 : 0) | (sugar & 7) << 2 | (cupSize & 3) << 5 | (strength & 7) << 7
            | (option1 & 7) << 10 | (option2 & 7) << 13 | (option3 & 7) << 16
    }

    // "Name (Disabled)", "Name (OK)" or "Name (KO)".
    function statusText(name, device) {
        var status = device === null || !device.configEnabled ? qsTr("Disabled")
                                                               : device.operational ? qsTr("OK") : qsTr("KO")
        return name + " (" + status + ")"
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    // An insertion's answer; position is the button's place in its row, amount the value or, for a token, its line.
    function toastInsertion(accepted, position, amount, byLine) {
        var text
        if (byLine)
            text = accepted ? qsTr("Inserted coin of type %1 (line %2)") : qsTr("Coin of type %1 (line %2) rejected")
        else
            text = accepted ? qsTr("Inserted coin of type %1 (value %2)") : qsTr("Coin of type %1 (value %2) rejected")
        toast(text.arg(position).arg(amount) + tr.bind)
    }

    function requestEscrow() {
        toast((paymentObject.debug_requestEscrow() ? qsTr("Escrow") : qsTr("Failed")) + tr.bind)
    }

    function notImplemented() {
        toast(qsTr("Not implemented yet") + tr.bind)
    }

    function moveKey(insert, deviceIndex, keyId) {
        if (insert) {
            paymentObject.debug_insertKey(deviceIndex, keyId)
            toast(qsTr("Simulating key insertion") + tr.bind)
        } else {
            paymentObject.debug_ejectKey(deviceIndex, keyId)
            toast(qsTr("Simulating key ejection") + tr.bind)
        }
    }

    // The amount in the device's unit, with its decimals (none while they are unknown).
    function amountText(value, decimals) {
        var places = decimals > 0 && decimals <= 10 ? decimals : 0
        return (value / Math.pow(10, places)).toFixed(places)
    }

    function tokenLabel(token) {
        if (!token.isVendToken)
            return String(token.value)
        return token.value === 0 ? "FT" : "T" + ":" + token.value
    }

    // Above the machine-state dialogs: a device cut off puts the machine out of service, and the panel brings it back.
    modalityLevel: ModalItem.High
    showTitleBar: false
    canBeClosed: true
    width: window.appLayout ? window.appLayout.dialogsWidth : 600
    height: window.appLayout ? window.appLayout.paymentDevicesSimulatorDialogHeight : 800

    component SectionTitle: Text {
        width: parent ? parent.width : 0
        font.pixelSize: root.pixelSize + 4
        font.bold: true
    }

    component PanelButton: ZTButton {
        height: root.buttonHeight
        pixelSize: root.pixelSize
    }

    // One choice among texts; chosen(index) on a tap, the owner setting currentIndex.
    component Choice: Flow {
        id: choice

        property var texts: []
        property int currentIndex: -1
        property string namePrefix: ""

        signal chosen(int index)

        width: parent ? parent.width : 0
        spacing: 8

        Repeater {
            model: choice.texts

            PanelButton {
                objectName: choice.namePrefix + index
                text: modelData
                checked: index === choice.currentIndex
                onClicked: choice.chosen(index)
            }
        }
    }

    // A number between from and to, changed by its minus and plus.
    component Picker: Row {
        id: picker

        property string text: ""
        property int from: 0
        property int to: 7
        property int value: from
        property string namePrefix: ""

        spacing: 4

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 150
            text: picker.text
            font.pixelSize: root.pixelSize - 2
            wrapMode: Text.Wrap
        }

        PanelButton {
            objectName: picker.namePrefix + "Minus"
            implicitWidth: 50
            text: "-"
            enabled: picker.enabled && picker.value > picker.from
            onClicked: picker.value = picker.value - 1
        }

        Text {
            objectName: picker.namePrefix + "Value"
            anchors.verticalCenter: parent.verticalCenter
            width: 50
            horizontalAlignment: Text.AlignHCenter
            text: picker.value
            font.pixelSize: root.pixelSize
        }

        PanelButton {
            objectName: picker.namePrefix + "Plus"
            implicitWidth: 50
            text: "+"
            enabled: picker.enabled && picker.value < picker.to
            onClicked: picker.value = picker.value + 1
        }
    }

    // A Disconnect/Connect toggle: commTimeout(0) cuts the device off, commTimeout(1) lets it answer again.
    component ConnectionToggle: PanelButton {
        signal commTimeout(int duration)

        checkable: true
        text: (checked ? qsTr("Connect") : qsTr("Disconnect")) + tr.bind
        onClicked: commTimeout(checked ? 0 : 1)
    }

    component CashlessSection: Column {
        id: cashless

        property int deviceIndex: 0
        readonly property QtObject device: root.visible && root.paymentObject
                                           ? root.paymentObject.cashlessDevice(deviceIndex) : null
        readonly property bool operational: device !== null && device.operational
        readonly property var modelStrings: root.paymentObject ? root.paymentObject.debug_cashlessModelStrings() : []
        property int readerModel: -1
        readonly property string readerModelName: readerModel >= 0 && readerModel < modelStrings.length
                                                  ? modelStrings[readerModel] : ""
        readonly property string prefix: "cashless" + (deviceIndex + 1)

        function presetModel() {
            if (root.visible && root.paymentObject)
                readerModel = root.paymentObject.debug_cashlessModel(deviceIndex)
        }

        width: parent ? parent.width : 0
        spacing: 8
        Component.onCompleted: presetModel()

        Connections {
            target: root

            function onVisibleChanged() {
                cashless.presetModel()
            }
        }

        SectionTitle {
            objectName: cashless.prefix + "Status"
            text: root.statusText(qsTr("Cashless %1").arg(cashless.deviceIndex + 1), cashless.device) + tr.bind
        }

        Flow {
            width: parent.width
            spacing: 8

            PanelButton {
                objectName: cashless.prefix + "EscrowButton"
                text: qsTr("Escrow") + tr.bind
                onClicked: root.notImplemented()
            }

            ConnectionToggle {
                objectName: cashless.prefix + "ConnectionButton"
                onCommTimeout: root.paymentObject.debug_cashlessCommTimeout(cashless.deviceIndex, duration)
            }

            Repeater {
                model: 2

                PanelButton {
                    objectName: cashless.prefix + "KeyButton" + index
                    checkable: true
                    text: (checked ? qsTr("Rem. key") : qsTr("Ins. key")) + " " + index + tr.bind
                    enabled: cashless.operational && (cashless.device.keyId < 0 || cashless.device.keyId === index)
                    onClicked: root.moveKey(checked, cashless.deviceIndex, index)
                }
            }

            PanelButton {
                objectName: cashless.prefix + "StartSessionButton"
                visible: cashless.readerModelName === "FakeAlwaysIdle"
                enabled: cashless.operational
                text: qsTr("Start session") + tr.bind
                onClicked: root.paymentObject.debug_fakeAlwaysIdleStartVendSession(cashless.deviceIndex)
            }
        }

        Choice {
            objectName: cashless.prefix + "ModelChoice"
            namePrefix: cashless.prefix + "Model"
            visible: typeof isStandaloneApp === "undefined" || !isStandaloneApp
            texts: cashless.modelStrings
            currentIndex: cashless.readerModel
            onChosen: {
                if (root.paymentObject.debug_setCashlessModel(cashless.deviceIndex, index))
                    cashless.readerModel = index
                else
                    cashless.presetModel()
            }
        }

        // The remote selection of a "RemoteSel" reader.
        Flow {
            id: remoteSelection

            objectName: cashless.prefix + "RemoteSelection"
            width: parent.width
            spacing: 8
            visible: cashless.readerModelName === "RemoteSel"
            enabled: cashless.operational

            Picker {
                id: itemNumber

                namePrefix: cashless.prefix + "ItemNumber"
                text: qsTr("Item number") + tr.bind
                from: 1
                to: 600
            }

            ZTCheckBox {
                id: noLid

                objectName: cashless.prefix + "NoLid"
                height: root.buttonHeight
                text: qsTr("No Lid") + tr.bind
                pixelSize: root.pixelSize
            }

            Picker {
                id: sugar

                namePrefix: cashless.prefix + "Sugar"
                text: qsTr("Sugar level") + tr.bind
            }

            Picker {
                id: cupSize

                namePrefix: cashless.prefix + "CupSize"
                text: qsTr("Cup size") + tr.bind
                to: 3
            }

            Picker {
                id: strength

                namePrefix: cashless.prefix + "Strength"
                text: qsTr("Beverage Strength") + tr.bind
            }

            Picker {
                id: option1

                namePrefix: cashless.prefix + "Option1"
                text: qsTr("Option 1 amount") + tr.bind
            }

            Picker {
                id: option2

                namePrefix: cashless.prefix + "Option2"
                text: qsTr("Option 2 amount") + tr.bind
            }

            Picker {
                id: option3

                namePrefix: cashless.prefix + "Option3"
                text: qsTr("Option 3 amount") + tr.bind
            }

            PanelButton {
                objectName: cashless.prefix + "RequestSelectionButton"
                text: qsTr("Req Sel") + tr.bind
                enabled: cashless.operational
                onClicked: root.paymentObject.debug_mdbSelectionRequest(cashless.deviceIndex, itemNumber.value,
                    root.optionWord(noLid.checked, sugar.value, cupSize.value, strength.value, option1.value,
                        option2.value, option3.value))
            }
        }
    }

    component ParallelSection: Column {
        id: parallel

        readonly property QtObject device: root.visible && root.paymentObject
                                           ? root.paymentObject.parallelCoinValidatorDevice() : null
        property string prefix: "parallel"

        width: parent ? parent.width : 0
        spacing: 8

        SectionTitle {
            objectName: parallel.prefix + "Status"
            text: root.statusText(qsTr("Parallel"), parallel.device) + tr.bind
        }

        Flow {
            width: parent.width
            spacing: 8

            Repeater {
                model: root.paymentSettings ? root.paymentSettings.parallelCoinsSorted : []

                PanelButton {
                    objectName: parallel.prefix + "CoinButton" + index
                    text: modelData.value
                    onClicked: {
                        var accepted = root.paymentObject.debug_insertParallelCoinWithValue(modelData.value)
                        root.toastInsertion(accepted, index, modelData.value, false)
                    }
                }
            }
        }
    }

    Flickable {
        objectName: "paymentSimulatorFlickable"
        anchors.fill: parent
        contentHeight: sections.height
        interactive: contentHeight > height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections

            width: parent.width
            spacing: 16

            Text {
                objectName: "paymentModeText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 30
                text: root.paymentModeText
            }

            // Executive
            Column {
                id: executiveSection

                readonly property QtObject device: root.visible && root.paymentObject
                                                   ? root.paymentObject.executiveChangeGiverDevice() : null
                readonly property int decimals: device !== null ? device.decimals
                                                                : root.paymentObject ? root.paymentObject.decimals : 0

                objectName: "executiveSection"
                width: parent.width
                spacing: 8
                visible: root.generalProtocol === Payment.GeneralProtocolExe

                SectionTitle {
                    objectName: "executiveStatus"
                    text: root.statusText(qsTr("Executive change giver"), executiveSection.device) + tr.bind
                }

                Flow {
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: [5, 10, 20, 50, 100, 200]

                        PanelButton {
                            objectName: "executiveCoinButton" + index
                            text: root.amountText(modelData, executiveSection.decimals)
                            onClicked: root.toastInsertion(root.paymentObject.debug_insertCoinWithValue(modelData),
                                index, modelData, false)
                        }
                    }
                }

                Flow {
                    width: parent.width
                    spacing: 8

                    PanelButton {
                        objectName: "executiveEscrowButton"
                        text: qsTr("Escrow") + tr.bind
                        onClicked: root.requestEscrow()
                    }

                    ConnectionToggle {
                        objectName: "executiveConnectionButton"
                        onCommTimeout: root.paymentObject.debug_changeGiverCommTimeout(duration)
                    }

                    PanelButton {
                        objectName: "executiveKeyButton"
                        checkable: true
                        text: (checked ? qsTr("Remove key ") : qsTr("Insert key ")) + 0 + tr.bind
                        onClicked: root.moveKey(checked, 0, 0)
                    }

                    PanelButton {
                        objectName: "executiveBKeyButton"
                        checkable: true
                        text: (checked ? qsTr("Remove B key") : qsTr("Insert B key ")) + tr.bind
                        onClicked: root.moveKey(checked, 0, 1)
                    }

                    PanelButton {
                        objectName: "executivePricesButton"
                        text: qsTr("Change prices") + tr.bind
                        onClicked: root.paymentObject.debug_executivePricesChanged()
                    }
                }
            }

            // MDB
            Column {
                id: mdbSection

                objectName: "mdbSection"
                width: parent.width
                spacing: 16
                visible: root.generalProtocol === Payment.GeneralProtocolMdb

                Column {
                    id: changerSection

                    readonly property QtObject device: root.visible && root.paymentObject
                                                       ? root.paymentObject.changeGiverDevice() : null

                    width: parent.width
                    spacing: 8

                    SectionTitle {
                        objectName: "changerStatus"
                        text: root.statusText(qsTr("Change giver"), changerSection.device) + tr.bind
                    }

                    Flow {
                        width: parent.width
                        spacing: 8

                        Repeater {
                            model: root.paymentSettings ? root.paymentSettings.displayedCoins : []

                            PanelButton {
                                objectName: "changerCoinButton" + index
                                text: root.tokenLabel(modelData)
                                onClicked: {
                                    var accepted
                                    if (modelData.isVendToken) {
                                        accepted = root.paymentObject.debug_insertCoinWithLine(modelData.line)
                                        root.toastInsertion(accepted, index, modelData.line, true)
                                    } else {
                                        accepted = root.paymentObject.debug_insertCoinWithValue(modelData.value)
                                        root.toastInsertion(accepted, index, modelData.value, false)
                                    }
                                }
                            }
                        }
                    }

                    Row {
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Coins list") + tr.bind
                            font.pixelSize: root.pixelSize
                        }

                        Choice {
                            width: changerSection.width - 150
                            namePrefix: "coinsList"
                            texts: ["1-200", "5-200", "10-100", "ALL"]
                            onChosen: {
                                currentIndex = index
                                root.paymentObject.debug_setCoinsList(index)
                                root.toast(qsTr("Simulating change giver replacement") + tr.bind)
                            }
                        }
                    }

                    Flow {
                        width: parent.width
                        spacing: 8

                        PanelButton {
                            objectName: "changerEscrowButton"
                            text: qsTr("Escrow") + tr.bind
                            onClicked: root.requestEscrow()
                        }

                        ConnectionToggle {
                            objectName: "changerConnectionButton"
                            onCommTimeout: root.paymentObject.debug_changeGiverCommTimeout(duration)
                        }
                    }
                }

                ParallelSection {
                    prefix: "mdbParallel"
                }

                CashlessSection {
                    deviceIndex: 0
                }

                CashlessSection {
                    deviceIndex: 1
                }

                Column {
                    id: billSection

                    readonly property QtObject device: root.visible && root.paymentObject
                                                       ? root.paymentObject.billValidatorDevice() : null

                    width: parent.width
                    spacing: 8

                    SectionTitle {
                        objectName: "billStatus"
                        text: root.statusText(qsTr("Bill validator"), billSection.device) + tr.bind
                    }

                    Row {
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Bills list") + tr.bind
                            font.pixelSize: root.pixelSize
                        }

                        Choice {
                            width: billSection.width - 150
                            namePrefix: "billsList"
                            texts: ["5-10", "5-10-20"]
                            onChosen: {
                                currentIndex = index
                                root.paymentObject.debug_setBillsList(index)
                                root.toast(qsTr("Simulating bill validator replacement") + tr.bind)
                            }
                        }
                    }

                    Flow {
                        width: parent.width
                        spacing: 8

                        Repeater {
                            model: root.paymentSettings ? root.paymentSettings.displayedBills : []

                            PanelButton {
                                objectName: "billButton" + index
                                text: modelData.value
                                onClicked: {
                                    var accepted = root.paymentObject.debug_insertBillWithValue(modelData.value)
                                    root.toastInsertion(accepted, index, modelData.value, false)
                                }
                            }
                        }

                        PanelButton {
                            objectName: "billEscrowButton"
                            text: qsTr("Escrow") + tr.bind
                            onClicked: root.notImplemented()
                        }

                        ConnectionToggle {
                            objectName: "billConnectionButton"
                            onCommTimeout: root.paymentObject.debug_billValidatorCommTimeout(duration)
                        }
                    }
                }
            }

            // Without a protocol, the parallel coin validator alone.
            ParallelSection {
                objectName: "parallelOnlySection"
                visible: root.generalProtocol === Payment.GeneralProtocolNone
            }
        }
    }
}
