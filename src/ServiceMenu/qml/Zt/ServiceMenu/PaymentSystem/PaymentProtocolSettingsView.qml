import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The general payment settings: payment on or off, the protocol or QR-code mode, cash sale, change, decimals,
// multivend, reservation and the receipt's QR code. A changed decimal point asks first whether prices follow it.
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null
    readonly property var physicalMachine: currentConfig ? currentConfig.physicalMachine : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property QtObject vend: typeof payment !== "undefined" ? payment : null

    objectName: "paymentProtocolSettingsView"
    action: MenuItem.ActionPaymentGeneralSettings
    title: qsTr("General settings") + tr.bind
    subtitle: qsTr("General settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true

    content: TechnicalPageContent {
        id: page

        // The protocol entries: value 0 or more is a protocol, -1 and -2 the QR-code modes.
        readonly property var entries: {
            var list = [{ "text": qsTr("Validator Only") + tr.bind, "value": Payment.GeneralProtocolNone, "cashSale": false },
                        { "text": qsTr("MDB") + tr.bind, "value": Payment.GeneralProtocolMdb, "cashSale": true },
                        { "text": qsTr("Executive") + tr.bind, "value": Payment.GeneralProtocolExe, "cashSale": false }]
            if (root.settings && root.settings.qrCodesAvailable()) {
                list.push({ "text": qsTr("QR Code") + tr.bind, "value": -1, "cashSale": false })
                list.push({ "text": qsTr("Freevend Modem") + tr.bind, "value": -2, "cashSale": false })
            }
            return list
        }
        readonly property int storedProtocol: root.paymentSettings ? root.paymentSettings.protocol
                                                                   : Payment.GeneralProtocolNone
        // What the stored settings choose, as an entry value.
        property int storedChoice: Payment.GeneralProtocolNone
        readonly property var chosenEntry: protocol.currentModelItem
        readonly property int chosenValue: chosenEntry ? chosenEntry.value : storedChoice
        readonly property bool chosenHandlesCashSale: chosenEntry ? chosenEntry.cashSale === true
                                                                  : storedChoice === Payment.GeneralProtocolMdb
        readonly property bool qrCodeChosen: chosenValue < 0
        readonly property bool customerFirm: typeof machine !== "undefined" && machine !== null
                                             && machine.isTossani === true

        function entryText(value) {
            for (var i = 0; i < entries.length; ++i) {
                if (entries[i].value === value)
                    return entries[i].text
            }
            return ""
        }

        function choiceOfStoredSettings() {
            var mode = root.generalSettings ? root.generalSettings.qrcodeMode : GeneralSettings.QRCodeOff
            if (mode === GeneralSettings.QRCodeOff)
                return storedProtocol
            if (mode === GeneralSettings.QRCodeOn)
                return -1
            if (mode === GeneralSettings.QRCodeFreevendModem)
                return -2
            console.error("Not supported QRCode Mode " + mode)
            return storedProtocol
        }

        function init() {
            var settings = root.paymentSettings
            if (!settings || !root.physicalMachine)
                return
            paymentEnabled.initialValue = root.physicalMachine.hasCoin
            paymentEnabled.reset()
            storedChoice = choiceOfStoredSettings()
            protocol.initialValue = entryText(storedChoice)
            protocol.reset()
            alwaysCashSale.initialValue = settings.alwaysSendMdbCashsale
            alwaysCashSale.reset()
            cashSale.initialValue = settings.cashlessSale
            cashSale.reset()
            immediateChange.initialValue = settings.immediateChange
            immediateChange.reset()
            decimalPoint.initialValue = settings.decimalPoint
            decimalPoint.reset()
            multivend.initialValue = settings.multivend
            multivend.reset()
            obligationToBuy.initialValue = settings.obligationToBuy
            obligationToBuy.reset()
            reservationTime.initialValue = settings.reservationTime
            reservationTime.reset()
            receiptQrCode.initialValue = settings.receiptQrCodeEnabled
            receiptQrCode.reset()
            receiptWaitTime.initialValue = settings.receiptQrCodeWaitTime
            receiptWaitTime.reset()
            receiptShowTime.initialValue = settings.receiptQrCodeShowTime
            receiptShowTime.reset()
        }

        // A money amount in minor units at some decimals, printed with others.
        function amountText(value, decimals) {
            return Number(value).toFixed(Math.max(0, decimals))
        }

        // The question's text: what changing the decimals from old to new does to the biggest price.
        function decimalQuestion(oldDecimals, newDecimals) {
            var settings = root.paymentSettings
            var biggest = root.currentConfig ? root.currentConfig.biggestPrice() : 0
            var oldValue = biggest / Math.pow(10, oldDecimals)
            var yesValue = oldValue
            var noValue = oldValue * Math.pow(10, oldDecimals - newDecimals)
            var maximum = Math.max(settings.maximumCashCredit, settings.maximumCashlessCredit) / Math.pow(10, oldDecimals)
            var warning = qsTr(" Warning: price is bigger of maximum credit") + tr.bind
            var yesWarning = yesValue > maximum && !settings.validatorEnabled ? warning : ""
            var noWarning = noValue > maximum && !settings.validatorEnabled ? warning : ""
            var oldText = amountText(oldValue, oldDecimals)
            var text = qsTr("Decimal point has been changed from %1 to %2.").arg(oldDecimals).arg(newDecimals) + tr.bind
                    + "\n\n"
            text += qsTr("It is strongly advised to reset statistics after this change, as old statistics are not adapted to the new decimal value.")
                    + tr.bind + "\n\n"
            text += qsTr("Should prices be automatically adjusted ?") + tr.bind + "\n"
            if (newDecimals < oldDecimals)
                text += qsTr("Warning: if you choose yes, small prices might be truncated") + tr.bind + "\n"
            text += "\n"
            text += qsTr("Example:") + tr.bind + "\n"
            text += qsTr("Yes") + tr.bind + " : " + oldText + " -> " + amountText(yesValue, newDecimals) + yesWarning
                    + "\n"
            text += qsTr("No") + tr.bind + " " + " : " + oldText + " -> " + amountText(noValue, newDecimals)
                    + noWarning + "\n"
            return text
        }

        function store(rescale) {
            var settings = root.paymentSettings
            var general = root.generalSettings
            if (!settings || !general) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            // What the settings held: a refused store puts it back, so memory keeps what the file holds.
            var names = ["protocol", "alwaysSendMdbCashsale", "cashlessSale", "immediateChange", "decimalPoint",
                         "multivend", "obligationToBuy", "rescalePrices", "reservationTime", "receiptQrCodeEnabled",
                         "receiptQrCodeShowTime", "receiptQrCodeWaitTime", "validatorEnabled"]
            var previous = names.map(function(name) { return settings[name] })
            var previousMode = general.qrcodeMode
            function putBack() {
                for (var i = 0; i < names.length; ++i)
                    settings[names[i]] = previous[i]
            }
            var chosen = chosenValue
            if (chosen >= 0) {
                settings.protocol = chosen
                general.qrcodeMode = GeneralSettings.QRCodeOff
            } else {
                general.qrcodeMode = chosen === -1 ? GeneralSettings.QRCodeOn : GeneralSettings.QRCodeFreevendModem
                settings.protocol = Payment.GeneralProtocolNone
            }
            if (!root.currentConfig.saveGeneralSettings()) {
                general.qrcodeMode = previousMode
                putBack()
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            settings.alwaysSendMdbCashsale = chosenHandlesCashSale ? alwaysCashSale.checked : false
            settings.cashlessSale = cashSale.value
            settings.immediateChange = immediateChange.checked
            settings.decimalPoint = decimalPoint.value
            settings.multivend = multivend.checked
            settings.obligationToBuy = obligationToBuy.checked
            settings.rescalePrices = rescale
            settings.reservationTime = reservationTime.value
            settings.receiptQrCodeEnabled = receiptQrCode.checked
            settings.receiptQrCodeShowTime = receiptShowTime.value
            settings.receiptQrCodeWaitTime = receiptWaitTime.value
            // The validator follows the protocol.
            if (settings.protocol === Payment.GeneralProtocolNone && root.physicalMachine.hasCoin)
                settings.validatorEnabled = true
            else if (settings.protocol === Payment.GeneralProtocolExe)
                settings.validatorEnabled = false
            if (!root.currentConfig.savePaymentSettings()) {
                // The general settings are stored: only the payment ones go back.
                putBack()
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            var saved = true
            // The machine's own prices replace those a modem sent.
            if (root.vend && (root.vend.freeVend || !root.vend.externalVend))
                saved = configurationManager.reloadPostEditor()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            init()
        }

        function askDecimals() {
            decimalDialog.text = decimalQuestion(root.paymentSettings.decimalPoint, decimalPoint.value)
            decimalDialog.show()
        }

        modified: paymentEnabled.modified || protocol.modified || alwaysCashSale.modified || cashSale.modified
                  || immediateChange.modified || decimalPoint.modified || multivend.modified
                  || obligationToBuy.modified || reservationTime.modified || receiptQrCode.modified
                  || receiptWaitTime.modified || receiptShowTime.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var settings = root.paymentSettings
            if (!settings || !root.physicalMachine)
                return
            if (settings.tavloEnabled && chosenValue !== Payment.GeneralProtocolExe) {
                guiManager.displayToast(qsTr("Tavlo is not supported by this payment protocol, please disable Tavlo first")
                                        + tr.bind)
                return
            }
            var hadCoin = root.physicalMachine.hasCoin
            root.physicalMachine.hasCoin = paymentEnabled.checked
            if (!root.currentConfig.savePhysicalMachine()) {
                // The machine keeps what is stored; the page keeps the rows for another try.
                root.physicalMachine.hasCoin = hadCoin
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (root.vend)
                root.vend.freeVend = !root.physicalMachine.hasCoin
            if (decimalPoint.value !== settings.decimalPoint) {
                askDecimals()
                return
            }
            store(false)
        }
        onDiscard: init()

        Column {
            id: column

            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: paymentEnabled

                objectName: "paymentEnabled"
                width: parent.width
                label: qsTr("Payment enabled") + tr.bind
                description: qsTr("Enable or disable payment module") + tr.bind
            }
            TechnicalComboBoxWithDialogRow {
                id: protocol

                objectName: "protocolSelection"
                width: parent.width
                visible: root.settings !== null && root.settings.hasPaymentProtocolSelection
                label: qsTr("Protocol selection") + tr.bind
                dialogTitle: qsTr("Protocol selection") + tr.bind
                model: page.entries
                useModelDataText: true
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalCheckBoxRow {
                id: alwaysCashSale

                objectName: "alwaysSendMdbCashsale"
                width: parent.width
                visible: !paymentEnabled.checked && page.chosenHandlesCashSale
                label: qsTr("Always send MDB Cashsale command") + tr.bind
                description: qsTr("Send MDB cashsale command also in FreeVend and when Cashless isn't available") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: cashSale

                objectName: "cashSale"
                width: parent.width
                visible: alwaysCashSale.visible && alwaysCashSale.checked
                label: qsTr("Cash Sale") + tr.bind
                min: 0
                max: 2
                stepValue: 1
            }
            TechnicalCheckBoxRow {
                id: immediateChange

                objectName: "immediateChange"
                width: parent.width
                enabled: !page.qrCodeChosen
                label: qsTr("Immediate change enabled") + tr.bind
                description: qsTr("Enable or disable immediate change") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: decimalPoint

                objectName: "decimalPoint"
                width: parent.width
                label: qsTr("Position of decimal point") + tr.bind
                min: 0
                max: 3
            }
            TechnicalCheckBoxRow {
                id: multivend

                objectName: "multivend"
                width: parent.width
                visible: page.storedProtocol !== Payment.GeneralProtocolExe
                enabled: !page.qrCodeChosen
                label: qsTr("Multivend enabled") + tr.bind
                description: qsTr("Enable or disable multivend") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: obligationToBuy

                objectName: "obligationToBuy"
                width: parent.width
                visible: page.storedProtocol === Payment.GeneralProtocolMdb
                enabled: !page.qrCodeChosen
                label: qsTr("Obligation to buy enabled") + tr.bind
                description: qsTr("Enable or disable obligation to buy") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: reservationTime

                objectName: "reservationTime"
                width: parent.width
                label: qsTr("Reservation time") + tr.bind
                description: qsTr("Timeout waiting for cashless payment authorization") + tr.bind
                min: 1
                max: 150
            }
            TechnicalCheckBoxRow {
                id: receiptQrCode

                objectName: "receiptQrCodeEnabled"
                width: parent.width
                visible: !page.customerFirm
                label: qsTr("Enable qr code end selection") + tr.bind
                description: qsTr("Enable or disable qr code end selection") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: receiptWaitTime

                objectName: "receiptQrCodeWaitTime"
                width: parent.width
                visible: receiptQrCode.visible
                enabled: receiptQrCode.checked
                label: qsTr("Qr code wait time") + tr.bind
                description: qsTr("Timeout waiting for qr code message from telemetry") + tr.bind
                min: 1
                max: 99
            }
            TechnicalPickerWithKeypadRow {
                id: receiptShowTime

                objectName: "receiptQrCodeShowTime"
                width: parent.width
                visible: receiptQrCode.visible
                enabled: receiptQrCode.checked
                label: qsTr("Qr code show time") + tr.bind
                description: qsTr("Timeout displaying qr code to user") + tr.bind
                min: 1
                max: 99
            }
        }

        // The page's own question on the decimal point: yes rescales the prices, no keeps their numbers.
        ZTConfirmDialog {
            id: decimalDialog

            objectName: "decimalPointDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            width: parent ? Math.min(parent.width - 40, 900) : 600
            height: parent ? Math.min(parent.height - 40, 720) : 600
            title: qsTr("Decimal point") + tr.bind
            confirmLabel: qsTr("Yes") + tr.bind
            rejectLabel: qsTr("No") + tr.bind
            textPixelSize: 26
            textVerticalAlignment: Text.AlignTop
            Component.onCompleted: textItem.horizontalAlignment = Text.AlignJustify
            onConfirmed: page.store(true)
            onRejected: page.store(false)
        }
    }
}
